#include "engine/carried_date.h"

#include <algorithm>

#include "engine/months.h"
#include "engine/year_structure.h"

namespace tavorin {

namespace {

// Months by number: in a common year 6 is Adar and 7 Nisan; in a leap year
// 6 is Adar I, 7 Adar II and 8 Nisan.
constexpr std::int16_t Adar = 6;
constexpr std::int16_t AdarII = 7;
constexpr std::int16_t MaxHebrewDay = 30;

std::int16_t monthInKind(std::int16_t month, bool fromLeap, bool toLeap) {
    if (fromLeap == toLeap || month < Adar) return month;
    if (toLeap) return month == Adar ? AdarII : static_cast<std::int16_t>(month + 1);
    return month <= AdarII ? Adar : static_cast<std::int16_t>(month - 1);
}

}  // namespace

CommonDateText commonDateInYear(std::string_view date, std::int16_t year) {
    const std::int16_t month = std::clamp<std::int16_t>(monthOf(date), 1, 12);
    const std::int16_t last = commonMonthLength(month, year);
    const std::int16_t day = std::clamp<std::int16_t>(dayOf(date), 1, last);
    return makeDateText(month, day, year);
}

HebrewDate hebrewDateInYear(const HebrewDate& date, std::int16_t year) {
    const bool toLeap = isLeapYear(year) == 1;
    const auto months = static_cast<std::int16_t>(12 + (toLeap ? 1 : 0));
    const std::int16_t month = std::clamp<std::int16_t>(
        monthInKind(date.month, isLeapYear(date.year) == 1, toLeap), 1, months);
    std::int32_t last = MaxHebrewDay;
    if (year >= FirstHebrewYear && year <= LastHebrewYear) {
        // Heshvan and Kislev take their lengths from the year.
        last = monthLength(year, month);
    }
    return HebrewDate{month, year, std::clamp<std::int32_t>(date.day, 1, last)};
}

}  // namespace tavorin
