#pragma once
// The texts of the screens' results and list lines: built here once for the
// screens, the printer and the command line alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "words/date_text.h"
#include "words/hebrew_script.h"
#include "words/readers.h"

namespace tavorin {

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
std::string hebrewResultLine(const HebrewDate& hebrew, const CommonDate& commonDate);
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

// The months of the year given: 12 in a common year, 12 or 13 in a Hebrew
// one.
int monthsIn(const GivenYear& year);

// The first day of a month of the year given (a common month of a common
// year, a Hebrew month of a Hebrew one) in both calendars.
struct MonthStart {
    CommonDate common;
    HebrewDate hebrew;
};
MonthStart monthStart(const GivenYear& year, int month);

// The month relationships table of a year: each month's first day in both
// calendars, in order.
struct MonthRow {
    CommonDate common;
    CommonDateText commonDate;   // the same as text
    HebrewDate hebrew;
    std::string line;
};
std::vector<MonthRow> monthRows(const GivenYear& year);

// The years a list covers, from the year given: "2026", "5787 (2026 -
// 2027)", "5660 - 5960"; Hebrew years in letters in the Hebrew script.
std::string yearsText(const GivenYear& year, int years, Script script);

}  // namespace tavorin
