// The program on the terminal it was started in.

#include "console/terminal_console.h"
#include "screens/program.h"

int main() {
    auto started = tavorin::TerminalConsole::start();
    if (!started.console) tavorin::onScreenError(started.error);
    tavorin::runProgram(*started.console);
}
