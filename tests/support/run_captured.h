#pragma once
// A program run to its end with its standard input from a file (/dev/null
// unless named) and its standard output and error kept, within a time limit
// only a hang reaches: the one way the tests and the soak start tavorin and
// tavorin-replay without a shell.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/read_file.h"

extern char** environ;

namespace tavorin::testing {

struct CapturedRun {
    bool started = false;
    bool timedOut = false;
    int status = -1;   // exit status, or 128 + signal
    std::string out;
    std::string err;
};

// A private folder of its own for a run's files: in TMPDIR, else /tmp.
inline std::string privateFolder(const char* prefix) {
    const char* t = std::getenv("TMPDIR");
    std::string pattern = std::string(t != nullptr && *t != '\0' ? t : "/tmp") + "/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

inline CapturedRun runCaptured(std::vector<std::string> args, double limitSeconds = 120,
                               const std::string& input = "/dev/null") {
    CapturedRun r;
    const std::string dir = privateFolder("tavorin-run");
    if (dir.empty() || args.empty()) return r;
    const std::string outFile = dir + "/out", errFile = dir + "/err";
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    r.started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (r.started) {
        const auto start = std::chrono::steady_clock::now();
        const auto limit = std::chrono::duration<double>(limitSeconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - start > limit) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                r.timedOut = true;
                break;
            }
            usleep(1000);
        }
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readFile(outFile);
        r.err = readFile(errFile);
    }
    std::remove(outFile.c_str());
    std::remove(errFile.c_str());
    rmdir(dir.c_str());
    return r;
}

}  // namespace tavorin::testing
