#pragma once
// The row chooser of the month relationships screen: a blinking ">>" beside
// the rows of a table, moved by the arrow keys or the mouse.

#include <string_view>

#include "console/colours.h"
#include "console/console.h"

namespace tavorin {

struct SelectionBarSettings {
    int firstRow = 8;    // row of item 1
    int column = 10;     // column of the ">>" marker
    int count = 0;       // items
    ColourPair normal = BarRowColours;
    ColourPair marker = BarMarkerColours;
    ColourPair prompt = BarPromptColours;
};

// Runs until Enter, the left button or Esc, starting on row `first` (row 1
// when it is none of them); other keys are ignored. Returns the row chosen
// (1 to settings.count), or -1 for Esc. The prompt, when not empty, stands
// centred on the row below the table while the bar runs. The cursor is left
// where it was.
int runSelectionBar(Console& console, const SelectionBarSettings& settings, int first,
                    std::string_view prompt);

}  // namespace tavorin
