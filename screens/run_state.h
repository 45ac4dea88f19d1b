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
#include "words/date_text.h"
#include "words/fields.h"

namespace tavorin {

struct RunState {
    explicit RunState(Console& c) : console(c) {}

    Console& console;
    PopupWindows windows;
    bool mousePresent = false;
    StatusTexts status;
    // The month the relationships screen's bar chose last, -1 after Esc;
    // the bar starts there.
    int barChoice = 0;

    // Today at start-up; afterwards the date a feature screen last left.
    CommonDateText currentCommonDate;
    HebrewDateText currentHebrewDate;
    HebrewDate currentHebrewRecord;

    int lastMainChoice = 0;
};

}  // namespace tavorin
