#pragma once
// What lives for the whole run: the console, the pop-up records, today's
// status texts and the dates the feature screens hand on to each other.

#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_input.h"
#include "console/popup.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/windows.h"
#include "words/fields.h"

namespace tavorin {

// The row chooser of the month relationships screen; every field 16 bits.
struct SelectionBarSettings {
    std::int16_t firstRow = 8;     // row of item 1
    std::int16_t column = 10;      // column of the ">>" marker
    std::int16_t count = 0;        // items, set before each use
    std::int16_t normalFg = BarRowColours.fg, normalBg = BarRowColours.bg;
    std::int16_t markerFg = BarMarkerColours.fg, markerBg = BarMarkerColours.bg;
    std::int16_t promptFg = BarPromptColours.fg, promptBg = BarPromptColours.bg;
    std::int16_t choice = 0;       // in: the item to start on; out: chosen, -1 for Esc
};

struct RunState {
    explicit RunState(Console& c) : console(c) {}

    Console& console;
    PopupWindows windows;
    bool mousePresent = false;
    StatusTexts status;
    SelectionBarSettings selectionBar;

    // Today at start-up; afterwards the date a feature screen last left.
    CommonDateText currentCommonDate;
    HebrewDateText currentHebrewDate;
    HebrewDate currentHebrewRecord;

    MainMenuItem lastMainChoice{};
};

}  // namespace tavorin
