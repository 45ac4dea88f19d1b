#pragma once
// Hebrew months as users type them: the program's own names, the common
// transliterations (tishrei, cheshvan, marcheshvan, teves, sh'vat, adar ii,
// adar 2, iyyar, tamuz, ...) and the Hebrew names, in any case, with or
// without blanks, hyphens, apostrophes and vowel points.

#include <cstdint>
#include <string_view>

namespace tavorin {

// The month's number in the year (1 Tishri; in a leap year 6 Adar I, 7 Adar
// II), 0 when the text names no month of that year. A plain Adar in a leap
// year is Adar II, the month of Purim; Adar I and Adar II name no month of
// a common year.
std::int16_t readHebrewMonthName(std::string_view text, std::int16_t year);

}  // namespace tavorin
