#include <cstdint>
#include <string>

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/conversion_menu.h"
#include "screens/field_prompt.h"
#include "screens/information.h"
#include "screens/month_calendar.h"
#include "screens/screen_text.h"
#include "screens/screens.h"

namespace tavorin {

namespace {

constexpr int ResultRow = 7;
constexpr FieldPrompt DatePrompt{"Common date (mm dd yyyy)? ", 5, 10, InvalidDateError};
// Month, day and year slots keep four characters: "19995" reads as 1999.
constexpr std::size_t SlotWidth = 4;

}  // namespace

bool readCommonDate(RunState& state, std::string& text) {
    splitFields(text, DateSeparators, state.fields);
    const NumberReading month = readSlot(state.fields[1], SlotWidth);
    const NumberReading day = readSlot(state.fields[2], SlotWidth);
    const NumberReading year = readSlot(state.fields[3], SlotWidth);

    bool valid = within(month, 1, 12) && within(day, 1, 31) &&
                 within(year, FirstCommonYear, LastCommonYear);
    if (valid) {
        text = makeDateText(month.value, day.value, year.value);
        valid = isValidCommonDate(text);
    }
    return valid;
}

bool acceptCommonDate(RunState& state, std::string& text) {
    if (readCommonDate(state, text)) return true;
    openPopup(state.console, state.windows, InvalidDateError);
    popPage(state.console);
    return false;
}

void askCommonDate(RunState& state, const FieldPrompt& ask) {
    std::string field = fitted(state.currentCommonDate, ask.width);
    askField(state, ask, field, [&](const std::string& typed) {
        state.currentCommonDate = typed;
        return readCommonDate(state, state.currentCommonDate);
    });
}

void runCommonToHebrew(RunState& state) {
    Console& console = state.console;
    for (;;) {
        writeCentred(console, "CONVERT COMMON DATE TO HEBREW DATE", TitleRow, FrameColours, ' ');

        askCommonDate(state, DatePrompt);

        const HebrewDate& hebrew = state.currentHebrewRecord;
        commonToHebrew(state.currentCommonDate, state.currentHebrewRecord);
        writeCentred(console,
                     longCommonDate(state.currentCommonDate) + " ==> " + longHebrewDate(hebrew),
                     ResultRow, ResultColours, ' ');
        state.currentHebrewDate = hebrewDateText(hebrew);

        const PanelPlace left = openCalendarPanel(state, CalendarPanelLeft);
        drawCommonMonth(console, state.currentCommonDate, left.row, left.column);
        const PanelPlace right = openCalendarPanel(state, CalendarPanelRight);
        drawHebrewMonth(console, hebrew, right.row, right.column);
        setColours(console.screen(), PromptColours);
        pressAnyKeyPrompt(console);

        const NextRun next = runConversionMenu(state);
        removeCalendarPanels(console);
        if (next.leave) return;

        // The date only fills the field: Enter still has to accept it.
        const CommonDateText& date = state.currentCommonDate;
        if (next.step != 0) {
            state.currentCommonDate =
                commonDateInYear(date, static_cast<std::int16_t>(yearOf(date) + next.step));
        }
        drawMainFrame(console, state.status);
    }
}

}  // namespace tavorin
