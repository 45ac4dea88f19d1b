#include <cstdint>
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

bool readCommonDate(std::string& text) {
    FieldList fields;
    const auto date = readCommonDate(text, fields);
    if (date) text = *date;
    return date.has_value();
}

bool acceptCommonDate(RunState& state, std::string& text) {
    if (readCommonDate(text)) return true;
    openPopup(state.console, state.windows, InvalidDateError);
    popPage(state.console);
    return false;
}

void askCommonDate(RunState& state, const FieldPrompt& ask) {
    std::string field = fitted(state.currentCommonDate, ask.width);
    askField(state, ask, field, [&](const std::string& typed) {
        state.currentCommonDate = typed;
        return readCommonDate(state.currentCommonDate);
    });
}

void runCommonToHebrew(RunState& state) {
    Console& console = state.console;
    runScreenPasses(state, "CONVERT COMMON DATE TO HEBREW DATE", [&] {
        askCommonDate(state, DatePrompt);

        const HebrewDate& hebrew = state.currentHebrewRecord;
        commonToHebrew(state.currentCommonDate, state.currentHebrewRecord);
        writeCentred(console, commonResultLine(state.currentCommonDate, hebrew), ResultRow,
                     ResultColours, ' ');
        state.currentHebrewDate = hebrewDateText(hebrew);

        const PanelPlace left = openCalendarPanel(state, CalendarPanelLeft);
        drawCommonMonth(console, state.currentCommonDate, left.row, left.column);
        const PanelPlace right = openCalendarPanel(state, CalendarPanelRight);
        drawHebrewMonth(console, hebrew, right.row, right.column);

        const NextRun next = runScreenMenu(state, ConversionScreenMenu);
        removeCalendarPanels(console);

        // The date only fills the field: Enter still has to accept it.
        const CommonDateText& date = state.currentCommonDate;
        if (!next.leave && next.step != 0) {
            state.currentCommonDate =
                commonDateInYear(date, static_cast<std::int16_t>(yearOf(date) + next.step));
        }
        return next;
    });
}

}  // namespace tavorin
