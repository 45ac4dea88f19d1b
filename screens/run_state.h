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

    // Today at start-up; afterwards the date a feature screen last left, in
    // each calendar, carried to each year a year screen takes.
    CommonDate currentCommonDate;
    HebrewDate currentHebrewDate;
    // What Hebrew to Common offers: the Hebrew date converted last (today's
    // at first), carried to each year a year screen takes. The relationships
    // screen shows months without converting them and leaves it alone; a
    // year screen's Hebrew "Next year" or "Last year" carries the current
    // Hebrew date there instead.
    HebrewDate offeredHebrewDate;

    int lastMainChoice = 0;
};

}  // namespace tavorin
