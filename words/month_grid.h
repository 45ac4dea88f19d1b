#pragma once
// A month as a grid of day numbers under the weekday names: one layout for
// the calendar panels and the command line's calendar.

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace tavorin {

inline constexpr std::string_view WeekdayHeader = " Sun Mon Tue Wed Thu Fri Sat";
inline constexpr int GridCellWidth = 4;
inline constexpr int GridTitleCentre = 12;   // from the grid's first column

// A month as the calendar panels draw it.
struct MonthGrid {
    std::string title;      // " Tevet 5751 ", as it stands in the panel's top border
    int titleOffset = 0;    // where the title starts, from the grid's first column
    Weekday firstWeekday = Weekday::Sunday;   // of day 1
    int days = 0;
    int marked = 0;         // the day that stands out, 0 for none
};

// Where a weekday's cell starts, from the grid's first column.
constexpr int gridColumn(Weekday w) { return GridCellWidth * (weekdayNumber(w) - 1); }

// Where a day's cell stands: its week's line under the weekday names (0 for
// the first week) and its column from the grid's first column.
struct GridPlace {
    int line = 0;
    int column = 0;
};
GridPlace gridPlace(const MonthGrid& grid, int day);

MonthGrid hebrewMonthGrid(const HebrewDate& date);
MonthGrid commonMonthGrid(const CommonDate& date);
// One day's cell, GridCellWidth characters.
std::string gridCell(int day);

// The grid as lines of text: the title, the weekday names and the weeks,
// the marked day behind ">"; no trailing blanks.
std::vector<std::string> gridLines(const MonthGrid& grid);
// The same under another title line, with the cells cellOf makes (the
// Hebrew script's); columns are counted in characters, not bytes.
std::vector<std::string> gridLines(const MonthGrid& grid, std::string titleLine,
                                   std::string (*cellOf)(int day));
// Two grids' lines side by side, as the two calendar panels stand.
std::vector<std::string> sideBySide(const std::vector<std::string>& left,
                                    const std::vector<std::string>& right);

}  // namespace tavorin
