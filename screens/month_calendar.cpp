#include "screens/month_calendar.h"

#include <cstdint>
#include <string>

#include "console/report.h"
#include "engine/common_date.h"
#include "engine/months.h"
#include "engine/year_structure.h"
#include "words/month_grid.h"

namespace tavorin {

namespace {

// The grid's colours: those of the panel border where the title starts, so
// that a white panel gets a black-on-white grid and a cyan one black on cyan.
struct GridColours {
    int fg = 0;
    int bg = 0;
};

// The title in the top border, the weekday names under it, then the days,
// the marked one blinking in the grid's colours.
void drawGrid(Console& console, const MonthGrid& grid, int row, int column) {
    TextScreen& screen = console.screen();
    ReportChannel channel = openChannel(console, ScreenTarget);
    screen.placeCursor(row, column + grid.titleOffset);
    const std::uint8_t attr = screen.attributeAt(screen.cursorRow(), screen.cursorColumn());
    const GridColours colours{attr % 16, attr / 16};
    screen.setColours(colours.fg, colours.bg);
    writeText(channel, grid.title);
    endLine(channel);
    screen.placeCursor(row + 1, column);
    writeText(channel, WeekdayHeader);
    endLine(channel);

    for (int d = 1; d <= grid.days; ++d) {
        const GridPlace place = gridPlace(grid, d);
        screen.placeCursor(row + 2 + place.line, column + place.column);
        if (d == grid.marked) screen.setForeground(colours.fg + 16);
        writeText(channel, gridCell(d));
        screen.setForeground(colours.fg);
    }
    // A month that ends on Shabbat leaves the cursor at the next week's line.
    if (const GridPlace last = gridPlace(grid, grid.days);
        last.column == gridColumn(Weekday::Shabbat)) {
        screen.placeCursor(row + 3 + last.line, column);
    }
    endLine(channel);
    closeChannel(channel);
}

}  // namespace

void drawHebrewMonth(Console& console, const HebrewDate& date, int row, int column) {
    drawGrid(console, hebrewMonthGrid(date), row, column);
}

void drawCommonMonth(Console& console, const CommonDate& date, int row, int column) {
    drawGrid(console, commonMonthGrid(date), row, column);
}

PanelPlace openCalendarPanel(RunState& state, PopupId panel) {
    openPopup(state.console, state.windows, panel);
    const PopupWindow& record = state.windows.group(panel.group);
    return {record.top, record.left + 2};
}

}  // namespace tavorin
