/*
 * Carries a date into another year by settling the month first and then limiting the day to what
 * that month holds there.
 */
#include "engine/carried_date.h"

#include <algorithm>

#include "engine/months.h"
#include "engine/year_structure.h"

namespace tavorin {

namespace {

constexpr int MaxHebrewDay = 30;

// Months before Adar have the same number in both kinds of year. Later ones shift: Nisan is 7 in a
// common year and 8 in a leap year.
int monthInKind(int month, bool fromLeap, bool toLeap) {
    if (fromLeap == toLeap || month < Adar) return month;
    if (toLeap) return month == Adar ? AdarII : (month + 1);
    return month <= AdarII ? Adar : (month - 1);
}

}  // namespace

CommonDate commonDateInYear(const CommonDate& date, int year) {
    const int month = std::clamp(date.month, 1, 12);
    const int last = commonMonthLength(month, year);
    return CommonDate{month, std::clamp(date.day, 1, last), year};
}

HebrewDate hebrewDateInYear(const HebrewDate& date, int year) {
    const bool toLeap = isLeapYear(year) == 1;
    const auto months = (12 + (toLeap ? 1 : 0));
    // Clamped after the shift, which can itself leave the range: month 13 given with a common year
    // becomes 14, then 13.
    const int month = std::clamp<int>(
        monthInKind(date.month, isLeapYear(date.year) == 1, toLeap), 1, months);
    std::int32_t last = MaxHebrewDay;
    if (year >= FirstHebrewYear && year <= LastHebrewYear) {
        // Heshvan and Kislev take their lengths from the year.
        last = monthLength(year, month);
    }
    return HebrewDate{month, std::clamp<std::int32_t>(date.day, 1, last), year};
}

}  // namespace tavorin
