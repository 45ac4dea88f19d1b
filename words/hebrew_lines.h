#pragma once
// The answers' lines with their Hebrew dates in Hebrew letters and the
// holidays by their Hebrew names, as --script hebrew writes them; the
// common dates stay as they are.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common_date.h"
#include "engine/observances.h"
#include "words/month_grid.h"

namespace tavorin {

// "December 25, 1990 ==> ח׳ טבת תשנ״א".
std::string hebrewScriptCommonResult(const CommonDate& common, const HebrewDate& hebrew);
// "כ״ה כסלו תשפ״ז ==> December 5, 2026".
std::string hebrewScriptHebrewResult(const HebrewDate& hebrew, const CommonDate& common);

// The observances list's names in Hebrew: "" for a name it does not have.
std::string_view hebrewObservanceName(std::string_view name);
// "ראש השנה           א׳ תשרי תשפ״ז       Shabbat     September 12, 2026".
std::string hebrewScriptObservanceLine(const ObservanceEntry& entry);
// "OBSERVANCES AND HOLIDAYS FOR YEAR תשפ״ז ( 2026 - 2027 )".
std::string hebrewScriptObservancesHeading(std::int16_t hebrewYear);

// The month relationships rows: "January   1, 2027  <==>  כ״ב טבת תשפ״ז"
// and "א׳ תשרי תשפ״ז     <==>  September 12, 2026".
std::string hebrewScriptCommonMonthLine(const CommonDate& firstDay, const HebrewDate& hebrew);
std::string hebrewScriptHebrewMonthLine(const HebrewDate& firstDay, const CommonDate& common);
// "Hebrew year תשפ״ז has 385 days".
std::string hebrewScriptYearLengthLine(std::int16_t hebrewYear);

// A Hebrew month calendar's title, "טבת תשפ״ז", and a day's cell, the
// day in letters right-aligned in the four columns of a digit cell.
std::string hebrewScriptMonthTitle(const HebrewDate& date);
std::string hebrewScriptDayCell(int day);
// The Hebrew month's grid as gridLines draws it, with that title and those
// cells; date names the month.
std::vector<std::string> hebrewScriptGridLines(const MonthGrid& grid, const HebrewDate& date);

}  // namespace tavorin
