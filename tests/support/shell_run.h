/*
 * Writes the command into a script in a fresh private folder, has sh run it to its end with no
 * time limit, and reads the answer back from files there before removing them.
 */
#pragma once
// A shell command line in which "tavorin" names the program under test
// (TAVORIN_PATH); standard output and error are kept apart unless the
// command redirects them.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/read_file.h"
#include "support/run_captured.h"

namespace tavorin::testing {

struct ShellAnswer {
    int status = -1;
    std::string out;
    std::string err;
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
};

inline ShellAnswer runShell(const std::string& command, const char* folderPrefix) {
    const std::string base = privateFolder(folderPrefix);
    if (base.empty()) return {};
    {
        // The inner scope closes the script, so its text is flushed before sh reads it.
        std::ofstream script(base + "/run.sh");
        // The parentheses make the redirections cover the whole command, not just its last part.
        script << "tavorin() { \"" << TAVORIN_PATH << "\" \"$@\"; }\n"
               << "( " << command << " ) >" << base << "/out 2>" << base << "/err\n";
    }
    const int raw = std::system(("sh " + base + "/run.sh").c_str());
    ShellAnswer answer;
    // -1 if sh could not be started or was itself killed by a signal.
    answer.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    answer.out = readFile(base + "/out");
    answer.err = readFile(base + "/err");
    // rmdir only removes an empty folder, so the files go first.
    for (const char* name : {"/run.sh", "/out", "/err"}) std::remove((base + name).c_str());
    rmdir(base.c_str());
    return answer;
}

}  // namespace tavorin::testing
