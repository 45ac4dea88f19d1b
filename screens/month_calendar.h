#pragma once
// A month as a grid of day numbers under the weekday names, drawn into the
// calendar panel just opened, its title in the panel's top border and one
// day blinking.


#include "console/console.h"
#include "console/popup.h"
#include "engine/calendar_tables.h"
#include "engine/common_date.h"
#include "screens/run_state.h"

namespace tavorin {

// row: the panel's top row; column: the grid's first column (panel + 2).
void drawHebrewMonth(Console& console, const HebrewDate& date, int row, int column);
void drawCommonMonth(Console& console, const CommonDate& date, int row, int column);

// Where a month calendar goes in the panel just opened: the panel's top row
// and the grid's first column.
struct PanelPlace {
    int row = 0;
    int column = 0;
};

// Opens an empty calendar panel over the screen; its place is read back from
// the panels' record, which keeps the position of the last panel opened.
PanelPlace openCalendarPanel(RunState& state, PopupId panel);

}  // namespace tavorin
