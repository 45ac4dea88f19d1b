#pragma once
// The program started with arguments: it answers on standard output and
// ends, with no terminal. The answers are the screens' own.

namespace tavorin::cli {

inline constexpr int CommandSucceeded = 0;
inline constexpr int CommandFailed = 1;    // a bad date or year, or a write error
inline constexpr int CommandMisused = 2;   // unknown command or option, arguments missing

// The exit status.
int runCommandLine(int argc, char** argv);

}  // namespace tavorin::cli
