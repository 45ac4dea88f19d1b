#pragma once
// The row chooser of the month relationships screen: a blinking ">>" beside
// the rows of a table, moved by the arrow keys or the mouse.

#include <string_view>

#include "console/console.h"
#include "screens/run_state.h"

namespace tavorin {

// Runs until Enter, the left button or Esc; other keys are ignored. The row
// chosen (1 to settings.count), or -1 for Esc, is left in settings.choice,
// where the next use starts from it. The prompt, when not empty, stands centred on the row
// below the table while the bar runs. The cursor is left where it was.
void runSelectionBar(Console& console, SelectionBarSettings& settings, std::string_view prompt);

}  // namespace tavorin
