#pragma once
// The calendar in Hebrew letters: numbers in gematria, the way dates are
// written (כ״ה כסלו תשפ״ז), and the months' names. All UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/calendar_tables.h"

namespace tavorin {

// How a command writes its dates and names.
enum class Script : std::uint8_t { Latin, Hebrew };

// 1 to 999 in letters: one letter with a geresh (א׳, ל׳), more with
// gershayim before the last (כ״ה, תשפ״ז); 15 and 16 as ט״ו and ט״ז, never
// as letters of the Name. Thousands are not written; 0 gives "".
std::string gematria(int number);
// A Hebrew year as it is written, without its thousands: 5787 תשפ״ז.
std::string hebrewYearNumber(int year);

// Month 1 (Tishri) to 13 of the year in Hebrew letters: אדר in a common
// year, אדר א׳ and אדר ב׳ in a leap one; "" outside the year's months.
std::string_view monthNameInHebrew(std::int16_t year, std::int16_t month);

// Day, month and year: "כ״ה כסלו תשפ״ז".
std::string hebrewScriptDate(const HebrewDate& date);
// Day and month alone: "כ״ה כסלו".
std::string hebrewScriptDayMonth(const HebrewDate& date);

// Characters of UTF-8 text, each letter and mark one: the columns it takes
// in a list of letters without points.
std::size_t characterCount(std::string_view text);
// The text with blanks behind it to `columns` characters.
std::string paddedTo(std::string_view text, std::size_t columns);

}  // namespace tavorin
