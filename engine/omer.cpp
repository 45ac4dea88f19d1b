/*
 * Works out the Omer day from a date's month, counted from Nisan, which a leap year moves from 7
 * to 8.
 */
#include "engine/omer.h"

#include "engine/conversion.h"

namespace tavorin {

int omerDay(const HebrewDate& date) {
    const std::int16_t nisan = static_cast<std::int16_t>(7 + isLeapYear(date.year));
    // Nisan has 30 days and Iyar 29: 16 Nisan to 5 Sivan.
    int count = 0;
    if (date.month == nisan) count = date.day - 15;
    if (date.month == nisan + 1) count = 15 + date.day;
    if (date.month == nisan + 2) count = 44 + date.day;
    // 14 Nisan comes out as -1 and 6 Sivan as 50, so this check turns both into 0.
    return count >= 1 && count <= OmerDays ? count : 0;
}

int omerCountOnEvening(DayNumber day) { return omerDay(hebrewDateOf(day + 1)); }

}  // namespace tavorin
