// The program: the full-screen calendar on the terminal it was started in,
// or, given arguments, the command line's answer on standard output.

#include "unix/terminal_console.h"
#include "cli/command_line.h"
#include "screens/program.h"

int main(int argc, char** argv) {
    if (argc > 1) return tavorin::cli::runCommandLine(argc, argv);
    auto started = tavorin::TerminalConsole::start();
    if (!started.console) tavorin::onScreenError(started.error);
    tavorin::runProgram(*started.console);
}
