#include <cstdint>
#include <string>

#include "console/line_input.h"
#include "console/popup.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/conversion_menu.h"
#include "screens/information.h"
#include "screens/list_text.h"
#include "screens/month_calendar.h"
#include "screens/screen_text.h"
#include "screens/screens.h"

namespace tavorin {

namespace {

constexpr int DateRow = 5;
constexpr int FieldColumn = 49;
constexpr int ResultRow = 7;
constexpr std::size_t FieldWidth = 10;
constexpr InfoTopic ConversionTopic = 4;

}  // namespace

NumberReading readSlot(std::string_view slot, std::size_t width) {
    const std::size_t first = slot.find_first_not_of(' ');
    if (first == std::string_view::npos) return readNumber({});
    return readNumber(slot.substr(first, width));
}

void removeCalendarPanels(Console& console) {
    popPage(console);
    popPage(console);
}

ConversionStep runConversionMenu(RunState& state) {
    state.windows.menuChoice() = 0;
    for (;;) {
        openPopup(state.console, state.windows, ConversionMenu);
        popPage(state.console);
        switch (state.windows.menuChoice()) {
            case 1: return ConversionStep::LeaveScreen;
            case 3: showInformation(state.console, state.windows, ConversionTopic); break;
            case 4: return ConversionStep::NextYear;
            case 5: return ConversionStep::LastYear;
            default: return ConversionStep::StartOver;   // "Another date", Esc
        }
    }
}

bool acceptCommonDate(RunState& state, std::string& text) {
    if (const auto date = readCommonDate(text, state.fields)) {
        text = *date;
        return true;
    }
    openPopup(state.console, state.windows, InvalidDateError);
    popPage(state.console);
    return false;
}

void runCommonToHebrew(RunState& state) {
    Console& console = state.console;
    for (;;) {
        writeCentred(console, "CONVERT COMMON DATE TO HEBREW DATE", TitleRow, Colour::BrightWhite,
                     Colour::Blue, ' ');

        // A rejected date stays in the field to be corrected.
        std::string field = fitted(state.currentCommonDate, FieldWidth);
        do {
            writeCentred(console, "Common date (mm dd yyyy)? " + field, DateRow,
                         Colour::BrightWhite, Colour::Blue, ' ');
            promptField(console, DateRow, FieldColumn, field);
            state.currentCommonDate = field;
        } while (!acceptCommonDate(state, state.currentCommonDate));

        const HebrewDate& hebrew = state.currentHebrewRecord;
        commonToHebrew(state.currentCommonDate, state.currentHebrewRecord);
        writeCentred(console, commonResultLine(state.currentCommonDate, hebrew), ResultRow,
                     Colour::Black, Colour::White, ' ');
        state.currentHebrewDate =
            makeDateText(hebrew.month, static_cast<std::int16_t>(hebrew.day), hebrew.year);

        const PanelPlace left = openCalendarPanel(state, CalendarPanelLeft);
        drawCommonMonth(console, state.currentCommonDate, left.row, left.column);
        const PanelPlace right = openCalendarPanel(state, CalendarPanelRight);
        drawHebrewMonth(console, hebrew, right.row, right.column);
        console.screen().setColours(Colour::BrightWhite, Colour::Blue);
        pressAnyKeyPrompt(console);

        const ConversionStep step = runConversionMenu(state);
        removeCalendarPanels(console);
        if (step == ConversionStep::LeaveScreen) return;

        // The date only fills the field: Enter still has to accept it.
        const CommonDateText& date = state.currentCommonDate;
        if (step == ConversionStep::NextYear || step == ConversionStep::LastYear) {
            const int change = step == ConversionStep::NextYear ? 1 : -1;
            state.currentCommonDate = makeDateText(monthOf(date), dayOf(date),
                                                   static_cast<std::int16_t>(yearOf(date) + change));
        }
        drawMainFrame(console, state.status);
    }
}

}  // namespace tavorin
