#pragma once
// The texts of the screens' results, list lines and month grids, and the
// readings of typed dates and years: built here once for the screens, the
// printer and the command line alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_input.h"
#include "console/popup.h"
#include "engine/engine.h"

namespace tavorin {

// ---- Readings of what the user types ----

// A common date as the date prompt takes it: month, day and year split at
// any of the date separators, each slot read from its first four
// characters. The date in the normal form mm-dd-yyyy when it is a real date
// of 1900-2200. The slots of fields are used as the prompt uses them.
std::optional<CommonDateText> readCommonDate(std::string_view text, FieldList& fields);
// The same date's fields in date, without making its text when it is in
// the normal form already; false, date untouched, when it is no date.
bool readCommonDateFields(std::string_view text, FieldList& fields, CommonDate& date);

enum class YearMode { Common, Hebrew };

struct GivenYear {
    YearMode mode = YearMode::Common;
    int commonYear = FirstCommonYear;   // the common year the Hebrew one ends in
    int hebrewYear = FirstHebrewYear;
};

// A year in either calendar, told apart by its range; nothing otherwise.
std::optional<GivenYear> readGivenYear(std::string_view text);

// The first and last year from which a yahrzeit list may start: 2150 + 3760
// + 50 printed years reach exactly the last Hebrew year.
inline constexpr int FirstStartYear = 1900;
inline constexpr int LastStartYear = 2150;
// The start year offered for a death: its own year, within the range above.
int offeredStartYear(std::string_view deathDate);

// An error box's words on one line: its non-empty lines joined by blanks.
std::string errorText(PopupId box);

// "Tevet", "Adar II": the month's name in its year.
std::string_view hebrewMonthName(const HebrewDate& date);

// ---- Result lines ----

// "December 25, 1990 ==> Tevet 8, 5751".
std::string commonResultLine(std::string_view commonDate, const HebrewDate& hebrew);
std::string commonResultLine(const CommonDate& commonDate, const HebrewDate& hebrew);
// The same put behind the text already in out.
void appendCommonResultLine(std::string& out, const CommonDate& commonDate,
                            const HebrewDate& hebrew);
// "Nisan 15, 5787 ==> April 22, 2027".
std::string hebrewResultLine(const HebrewDate& hebrew, std::string_view commonDate);

// ---- List lines, as the screen shows them (the printer indents them) ----

std::string yahrzeitLine(const YahrzeitEntry& entry);
std::string observanceLine(const ObservanceEntry& entry);
inline constexpr std::string_view ObservancesTitle = "OBSERVANCES AND HOLIDAYS FOR YEAR";
// The printed list's heading: the title, the year and the common years it spans.
std::string observancesHeading(int hebrewYear);

// A row of the month relationships table: a common month beside the Hebrew
// date of its first day, or a Hebrew month beside the common date of its
// first day.
std::string commonMonthLine(std::string_view firstDay, const HebrewDate& firstDayHebrew);
std::string hebrewMonthLine(const HebrewDate& firstDay, std::string_view firstDayCommon);
// The two lines above the table: the year's length in days, and the next
// Hebrew year's length (a common year) or the common years it spans.
std::string yearLengthLine(int hebrewYear);
std::string secondLengthLine(const GivenYear& year);

// The month relationships table of a year: each month's first day in both
// calendars, in order.
struct MonthRow {
    CommonDateText commonDate;
    HebrewDate hebrew;
    std::string line;
};
std::vector<MonthRow> monthRows(const GivenYear& year);

// ---- Month grids ----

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

MonthGrid hebrewMonthGrid(const HebrewDate& date);
MonthGrid commonMonthGrid(std::string_view date);
// One day's cell, GridCellWidth characters.
std::string gridCell(int day);

}  // namespace tavorin
