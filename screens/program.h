#pragma once
// The program from start-up to its end, on whichever console it is given.

#include <string>

#include "console/console.h"

namespace tavorin {

// Start-up, the title pause and the main menu loop. Never returns: the run
// ends through the closing screen, the abort key or a hang-up.
[[noreturn]] void runProgram(Console& console);

// The display could not be set up: the program's two lines, then the cause.
[[noreturn]] void onScreenError(const std::string& cause);

}  // namespace tavorin
