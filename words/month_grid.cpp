/*
 * Builds a month's grid and turns it into lines of text. The two builders fill a MonthGrid from a
 * date of either calendar, gridPlace works out each day's cell from the first weekday, and
 * gridLines writes the cells in day order. sideBySide then joins two finished sets of lines.
 */
#include "words/month_grid.h"

#include <algorithm>

#include "words/hebrew_script.h"
#include "words/line_template.h"
#include "words/text_shapes.h"

namespace tavorin {

namespace {

MonthGrid titledGrid(std::string_view month, int year) {
    const std::string name = " " + std::string(month);
    MonthGrid grid;
    // Only the blank and the month's name are centred, not the year: " Tevet" has 6 characters, so
    // the title starts at 12 - 3 = 9.
    grid.titleOffset = GridTitleCentre - static_cast<int>(name.size()) / 2;
    grid.title = name + plainNumber(year) + " ";
    return grid;
}

}  // namespace

MonthGrid hebrewMonthGrid(const HebrewDate& date) {
    // Day 1 of the month lies the months before it after 1 Tishri.
    std::int32_t daysBefore = 0;
    for (int m = 1; m < date.month; ++m) daysBefore += monthLength(date.year, m);
    const MonthEntry entry = monthEntry(date.year, date.month);

    MonthGrid grid = titledGrid(trimmedMonthName(date.year, date.month), date.year);
    grid.firstWeekday = weekdayAfter(hebrewYearInfo(date.year).weekday, daysBefore);
    grid.days = entry.days;
    grid.marked = date.day;
    return grid;
}

MonthGrid commonMonthGrid(const CommonDate& fields) {
    MonthGrid grid = titledGrid(commonMonthName(fields.month), fields.year);
    grid.firstWeekday = weekdayOf(dayNumber(CommonDate{fields.month, 1, fields.year}));
    grid.days = commonMonthLength(fields.month, fields.year);
    grid.marked = fields.day;
    return grid;
}

GridPlace gridPlace(const MonthGrid& grid, int day) {
    constexpr int WeekDays = 7;
    const int cell = gridColumn(grid.firstWeekday) / GridCellWidth + day - 1;
    return {cell / WeekDays, GridCellWidth * (cell % WeekDays)};
}

std::vector<std::string> gridLines(const MonthGrid& grid) {
    return gridLines(grid, std::string(static_cast<std::size_t>(grid.titleOffset), ' ') + grid.title,
                     gridCell);
}

std::vector<std::string> gridLines(const MonthGrid& grid, std::string titleLine,
                                   std::string (*cellOf)(int day)) {
    std::vector<std::string> lines{std::move(titleLine), std::string(WeekdayHeader)};
    for (int d = 1; d <= grid.days; ++d) {
        const GridPlace place = gridPlace(grid, d);
        if (lines.size() < static_cast<std::size_t>(place.line) + 3) lines.emplace_back();
        std::string& row = lines.back();
        row = paddedTo(row, static_cast<std::size_t>(place.column));
        std::string cell = cellOf(d);
        // The mark replaces the blank before the number, "  15" becoming " >15", so a cell from
        // cellOf needs at least one leading blank. A marked day of 0 matches no day.
        if (d == grid.marked) cell[cell.find_first_not_of(' ') - 1] = '>';
        row += cell;
    }
    return lines;
}

namespace {

// The two calendar panels' grids stand this far apart.
constexpr std::size_t GridDistance = 37;

}  // namespace

std::vector<std::string> sideBySide(const std::vector<std::string>& left,
                                    const std::vector<std::string>& right) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        std::string line = i < left.size() ? left[i] : std::string();
        if (i < right.size()) {
            // Brings the left line to exactly 37 bytes, also when the left grid has run out of
            // lines; a longer one would be cut.
            line.resize(GridDistance, ' ');
            line += right[i];
        }
        lines.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return lines;
}

std::string gridCell(int day) { return formatTemplate(CalendarDayTemplate, {long{day}}); }

}  // namespace tavorin
