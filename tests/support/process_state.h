#pragma once
// What /proc says of another process: for the tests that check a spooler
// the program started is in a group of its own and does not outlive it.

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace tavorin::testing {

// The fields after the command name in /proc/PID/stat; empty once gone.
inline std::string processStatFields(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos ? std::string() : stat.substr(close + 1);
}

// The state letter (R, S, Z ...), or 0 once the process is gone.
inline char processState(pid_t pid) {
    char state = 0;
    return std::sscanf(processStatFields(pid).c_str(), " %c", &state) == 1 ? state : 0;
}

// The process group, or -1 once the process is gone.
inline pid_t processGroup(pid_t pid) {
    char state = 0;
    int parent = 0;
    int group = -1;
    return std::sscanf(processStatFields(pid).c_str(), " %c %d %d", &state, &parent, &group) == 3
               ? group
               : -1;
}

// True when the process has ended within two seconds. A zombie counts: an
// orphan's reaper may be slow, or (in some containers) never come.
inline bool goneSoon(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        const char state = processState(pid);
        if (state == 0 || state == 'Z' || state == 'X') return true;
        usleep(10000);
    }
    return false;
}

}  // namespace tavorin::testing
