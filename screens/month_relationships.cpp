// Month relationships: the months of a common or Hebrew year, each beside
// the other calendar's date of its first day; the calendars of one chosen
// month side by side; the table on the printer.

#include <cstdint>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/report.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/feature_screen.h"
#include "screens/information.h"
#include "words/date_text.h"
#include "words/list_text.h"
#include "screens/list_output.h"
#include "screens/month_calendar.h"
#include "words/text_shapes.h"
#include "screens/screens.h"
#include "screens/selection_bar.h"
#include "screens/year_prompt.h"

namespace tavorin {

namespace {

constexpr int FirstLengthRow = 5, SecondLengthRow = 6;
constexpr int TableRow = 8, TableColumn = 18;

constexpr std::string_view Title = "MONTH RELATIONSHIPS FOR YEAR";
constexpr std::string_view BarPromptTail = " to choose calendar, or ESC to continue ";
constexpr std::string_view PrinterIndent = "                ";   // 16

void writeYearLengths(RunState& state, const GivenYear& year) {
    writeCentred(state.console, yearLengthLine(year.hebrewYear), FirstLengthRow, PromptColours,
                 ' ');
    writeCentred(state.console, secondLengthLine(year), SecondLengthRow, PromptColours, ' ');
}

// The printed page header: the year, and the two years of the other
// calendar that it spans.
void writeTableHeader(ReportChannel& channel, long year, long from, long to) {
    for (int i = 0; i < 3; ++i) lineFeed(channel);
    endLine(channel);
    tabTo(channel, 38);
    writeNumber(channel, year);
    endLine(channel);
    tabTo(channel, 33);
    writeText(channel, "(");
    writeNumber(channel, from);
    writeText(channel, "-");
    writeNumber(channel, to);
    writeText(channel, ")");
    lineFeed(channel);
    endLine(channel);
}

// Leaves the first day of the last month listed in the current dates.
// Returns what closeChannel returned.
bool writeRelationshipTable(RunState& state, const GivenYear& year, ReportTarget target) {
    Console& console = state.console;
    TextScreen& screen = console.screen();
    const bool printer = target == PrinterTarget;
    const int y = year.commonYear, h = year.hebrewYear;

    return writeList(state, target, [&](ReportChannel& channel) {
        setColours(screen, ResultColours);
        screen.placeCursor(TableRow, TableColumn);
        screen.showCursor(false);

        const std::string_view indent = printer ? PrinterIndent : std::string_view();
        if (printer) {
            if (year.mode == YearMode::Common) {
                writeTableHeader(channel, y, h, h + 1);
            } else {
                writeTableHeader(channel, h, y - 1, y);
            }
        }
        const std::vector<MonthRow> rows = monthRows(year);
        for (const MonthRow& row : rows) {
            if (!printer) screen.placeCursor(screen.cursorRow(), TableColumn);
            writeText(channel, indent);
            writeText(channel, row.line);
            endLine(channel);
            if (printer) {
                lineFeed(channel);
                endLine(channel);
            }
        }
        state.currentCommonDate = rows.back().common;
        state.currentHebrewDate = rows.back().hebrew;
    });
}

// The bar over the table; then the chosen month on the left and the other
// calendar's month holding its first day on the right, until a key.
void showMonthCalendars(RunState& state, const GivenYear& year) {
    Console& console = state.console;
    SelectionBarSettings bar;
    bar.count = monthsIn(year);
    const std::string prompt = " " + state.windows.menuHint + std::string(BarPromptTail);
    state.barChoice = runSelectionBar(console, bar, state.barChoice, prompt);
    if (state.barChoice == RowEscaped) return;

    const MonthStart first = monthStart(year, state.barChoice);
    state.currentCommonDate = first.common;
    state.currentHebrewDate = first.hebrew;
    const bool hebrew = year.mode == YearMode::Hebrew;
    const auto drawPanel = [&](PopupId panel, bool hebrewMonth) {
        const PanelPlace at = openCalendarPanel(state, panel);
        if (hebrewMonth) {
            drawHebrewMonth(console, state.currentHebrewDate, at.row, at.column);
        } else {
            drawCommonMonth(console, state.currentCommonDate, at.row, at.column);
        }
    };
    drawPanel(CalendarPanelLeftCyan, hebrew);
    drawPanel(CalendarPanelRightCyan, !hebrew);
    setColours(console.screen(), PromptColours);
    pressAnyKeyPrompt(console);
    popPage(console);
    popPage(console);
}

// Opens on "Main Menu" first, then on the row chosen last.
constexpr ScreenMenu Menu{RelationshipsMenu, RelationshipsMenuRows,
                          InfoTopic::ObservancesAndRelationships};

}  // namespace

void runMonthRelationships(RunState& state) {
    runYearPasses(state, Title, [&](const GivenYear& year) {
        writeYearLengths(state, year);
        writeRelationshipTable(state, year, ScreenTarget);
        return runScreenMenu(
            state, Menu,
            {[&](ReportTarget target) { return writeRelationshipTable(state, year, target); },
             [&] { showMonthCalendars(state, year); }});
    });
}

}  // namespace tavorin
