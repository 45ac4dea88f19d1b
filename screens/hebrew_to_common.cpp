#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/conversion_menu.h"
#include "screens/field_prompt.h"
#include "words/date_text.h"
#include "words/list_text.h"
#include "screens/month_calendar.h"
#include "words/number_text.h"
#include "words/text_shapes.h"
#include "screens/screens.h"

namespace tavorin {

namespace {

constexpr FieldPrompt YearPrompt{"Hebrew year (5660 to 5960)? ", 5, 4, HebrewYearError};
constexpr int LegendRow = 7;
// The field holds "mm-dd".
constexpr FieldPrompt DatePrompt{"Hebrew date (mm dd)? ", 9, 5, InvalidHebrewDateError};
constexpr int ResultRow = 10;
constexpr std::size_t SlotWidth = 2;

// The month numbers the date prompt takes, by year kind (isLeapYear).
constexpr std::array<std::array<std::string_view, 2>, 2> MonthLegend{{
    {"1-Tishri  2-Heshvan  3-Kislev  4-Tevet    5-Shevat  6-Adar",
     "7-Nisan   8-Iyar     9-Sivan  10-Tammuz  11-Av     12-Elul"},
    {"1-Tishri   2-Heshvan  3-Kislev  4-Tevet   5-Shevat   6-Adar I     ",
     "7-Adar II  8-Nisan    9-Iyar   10-Sivan  11-Tammuz  12-Av  13-Elul"},
}};
static_assert(MonthLegend[0][0].size() == 58 && MonthLegend[0][1].size() == 58);
static_assert(MonthLegend[1][0].size() == 66 && MonthLegend[1][1].size() == 66);

// Until a year of the range is typed, offering the year of the date offered.
int promptYear(RunState& state) {
    return askNumber(state, YearPrompt, std::to_string(state.offeredHebrewDate.year),
                     FirstHebrewYear, LastHebrewYear);
}

// Until a month and day of the year are typed, offering those of the date
// offered.
HebrewDate promptDate(RunState& state, int year) {
    std::string field = hebrewDateText(state.offeredHebrewDate).substr(0, DatePrompt.width);
    HebrewDate date{1, 1, year};
    askField(state, DatePrompt, field, [&](const std::string& typed) {
        FieldList fields;
        splitFields(typed, DateSeparators, fields);
        const NumberReading month = readSlot(fields[1], SlotWidth);
        const NumberReading day = readSlot(fields[2], SlotWidth);
        date.month = month.value;
        date.day = day.value;
        return month.inRange && day.inRange && isValidHebrewDate(date);
    });
    return date;
}

}  // namespace

void runHebrewToCommon(RunState& state) {
    Console& console = state.console;
    runScreenPasses(state, "CONVERT HEBREW DATE TO COMMON DATE", [&] {
        const int year = promptYear(state);
        const auto& legend = MonthLegend[static_cast<std::size_t>(isLeapYear(year))];
        writeCentred(console, legend[0], LegendRow, Colour::Keep, Colour::Keep, ' ');
        writeCentred(console, legend[1], LegendRow + 1, Colour::Keep, Colour::Keep, ' ');
        const HebrewDate hebrew = promptDate(state, year);

        state.currentHebrewDate = state.offeredHebrewDate = hebrew;
        state.currentCommonDate = hebrewToCommonDate(hebrew);
        writeCentred(console, hebrewResultLine(hebrew, state.currentCommonDate), ResultRow,
                     ResultColours, ' ');

        // The Hebrew month on the left here, the other way round from the
        // common-to-Hebrew screen.
        const PanelPlace left = openCalendarPanel(state, CalendarPanelLeft);
        drawHebrewMonth(console, hebrew, left.row, left.column);
        const PanelPlace right = openCalendarPanel(state, CalendarPanelRight);
        drawCommonMonth(console, state.currentCommonDate, right.row, right.column);

        const NextRun next = runScreenMenu(state, ConversionScreenMenu);
        removeCalendarPanels(console);

        // The month goes by name into the other year, and the day stays one
        // that the month has there. Both prompts run again.
        if (!next.leave && next.step != 0) {
            state.offeredHebrewDate = hebrewDateInYear(hebrew, hebrew.year + next.step);
        }
        return next;
    });
}

}  // namespace tavorin
