#include "screens/month_calendar.h"

#include <cstdint>
#include <string>

#include "console/report.h"
#include "engine/common_date.h"
#include "engine/months.h"
#include "engine/year_structure.h"

namespace tavorin {

namespace {

constexpr int CellWidth = 4;
constexpr int TitleCentre = 12;   // from the grid's first column

// The grid's colours: those of the panel border where the title starts, so
// that a white panel gets a black-on-white grid and a cyan one black on cyan.
struct GridColours {
    int fg = 0;
    int bg = 0;
};

// Writes "<title> <year> " into the top border, centred over the grid, and
// returns the border's colours, now in force.
GridColours writeTitle(ReportChannel& channel, std::string_view title, int year, int row,
                       int column) {
    TextScreen& screen = channel.console->screen();
    screen.placeCursor(row, column + TitleCentre - static_cast<int>(title.size()) / 2);
    const std::uint8_t attr = screen.attributeAt(screen.cursorRow(), screen.cursorColumn());
    const GridColours colours{attr % 16, attr / 16};
    screen.setColours(colours.fg, colours.bg);
    writeText(channel, title);
    writeNumber(channel, year);
    endLine(channel);
    screen.placeCursor(row + 1, column);
    writeText(channel, WeekdayHeader);
    endLine(channel);
    return colours;
}

// One day cell; the highlighted day blinks in the grid's colours.
void writeDay(ReportChannel& channel, int day, bool highlighted, const GridColours& colours) {
    TextScreen& screen = channel.console->screen();
    if (highlighted) screen.setForeground(colours.fg + 16);
    writeText(channel, formatTemplate(CalendarDayTemplate, {static_cast<long>(day)}));
    screen.setForeground(colours.fg);
}

}  // namespace

void drawHebrewMonth(Console& console, const HebrewDate& date, int row, int column) {
    const std::int16_t year = date.year;
    const int month = date.month;
    // Weekday (1 Sunday .. 7 Shabbat) of day 1 of the month.
    std::int32_t weekday = hebrewYearInfo(year).weekday;
    for (std::int16_t m = 1; m < month; ++m) weekday += monthLength(year, m);
    weekday = normalizeWeekday(weekday);

    const MonthEntry entry = monthEntry(year, static_cast<std::int16_t>(month));
    const std::string title = " " + std::string(entry.trimmedName());

    ReportChannel channel = openChannel(console, ScreenTarget);
    const GridColours colours = writeTitle(channel, title, year, row, column);
    TextScreen& screen = console.screen();
    int r = row + 2;
    screen.placeCursor(r, column + CellWidth * (weekday - 1));
    for (int d = 1; d <= entry.days; ++d) {
        writeDay(channel, d, d == date.day, colours);
        if (weekday == 7) screen.placeCursor(++r, column);
        weekday = weekday % 7 + 1;
    }
    endLine(channel);
    closeChannel(channel);
}

void drawCommonMonth(Console& console, std::string_view date, int row, int column) {
    const std::int16_t year = yearOf(date);
    const std::string title = " " + std::string(commonMonthName(date));

    ReportChannel channel = openChannel(console, ScreenTarget);
    const GridColours colours = writeTitle(channel, title, year, row, column);

    // Weekday of day 1, 0 Sunday .. 6 Shabbat; DayNumber mod 7 counts from Monday.
    DayNumber n = dayNumber(makeDateText(monthOf(date), 1, year));
    int weekday = (n % 7 + 1) % 7;
    const int highlighted = dayOf(date);

    TextScreen& screen = console.screen();
    int r = row + 2;
    screen.placeCursor(r, column + CellWidth * weekday);
    // The month runs until the next one begins.
    int d = 1;
    do {
        writeDay(channel, d, d == highlighted, colours);
        if (weekday == 6) screen.placeCursor(++r, column);
        weekday = (weekday + 1) % 7;
        ++n;
        d = dayOf(dateFromDayNumber(n));
    } while (d != 1);
    endLine(channel);
    closeChannel(channel);
}

PanelPlace openCalendarPanel(RunState& state, PopupId panel) {
    openPopup(state.console, state.windows, panel);
    const PopupWindow& record = state.windows.group(panel.group);
    return {record.top, record.left + 2};
}

}  // namespace tavorin
