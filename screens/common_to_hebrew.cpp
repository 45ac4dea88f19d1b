/*
 * Asks for a common date, shows its Hebrew equivalent above the calendars of both months, then
 * lets a menu choose what follows. The current common date in the run state links the passes: it
 * fills the field, an accepted entry replaces it, and a year step from the menu moves it.
 */
#include <optional>
#include <string>

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/conversion_menu.h"
#include "screens/field_prompt.h"
#include "screens/information.h"
#include "words/date_text.h"
#include "words/list_text.h"
#include "screens/month_calendar.h"
#include "words/text_shapes.h"
#include "screens/screens.h"

namespace tavorin {

namespace {

constexpr int ResultRow = 7;
constexpr FieldPrompt DatePrompt{"Common date (mm dd yyyy)? ", 5, 10, InvalidDateError};

}  // namespace

void askCommonDate(RunState& state, const FieldPrompt& ask) {
    std::string field = fitted(makeDateText(state.currentCommonDate), ask.width);
    askField(state, ask, field, [&](const std::string& typed) {
        FieldList fields;
        const std::optional<CommonDate> date = readCommonDate(typed, fields);
        // Text that gives no date leaves the current one untouched, and the false result reports
        // the entry as unusable.
        if (date) state.currentCommonDate = *date;
        return date.has_value();
    });
}

void runCommonToHebrew(RunState& state) {
    Console& console = state.console;
    runScreenPasses(state, "CONVERT COMMON DATE TO HEBREW DATE", [&] {
        askCommonDate(state, DatePrompt);

        const HebrewDate hebrew = commonToHebrew(state.currentCommonDate);
        state.currentHebrewDate = state.offeredHebrewDate = hebrew;
        writeCentred(console, commonResultLine(state.currentCommonDate, hebrew), ResultRow,
                     ResultColours, ' ');

        const PanelPlace left = openCalendarPanel(state, CalendarPanelLeft);
        drawCommonMonth(console, state.currentCommonDate, left.row, left.column);
        const PanelPlace right = openCalendarPanel(state, CalendarPanelRight);
        drawHebrewMonth(console, hebrew, right.row, right.column);

        const NextRun next = runScreenMenu(state, ConversionScreenMenu);
        // The menu returns with both panels up, so they must go before another pass opens two
        // more.
        removeCalendarPanels(console);

        // The date only fills the field: Enter still has to accept it.
        CommonDate& date = state.currentCommonDate;
        // With 2024 and a step of -1, year 2023 is requested; leaving or a zero step keeps the
        // date.
        if (!next.leave && next.step != 0) date = commonDateInYear(date, date.year + next.step);
        return next;
    });
}

}  // namespace tavorin
