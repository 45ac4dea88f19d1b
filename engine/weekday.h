#pragma once
// The days of the week, one type. It is numbered 1 Sunday to 7 Shabbat, as
// the year rules and the month grids count; the other numbering, 0 Monday
// to 6 Sunday as a DayNumber mod 7 gives it (and as the weekday names are
// kept), is an accessor. Weekdays are compared as themselves, never as
// numbers.

#include <cstdint>

#include "engine/day_count.h"

namespace tavorin {

enum class Weekday : int {
    Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Shabbat
};

// 1 Sunday to 7 Shabbat.
constexpr int weekdayNumber(Weekday w) { return static_cast<int>(w); }
// 0 Monday to 6 Sunday.
constexpr int daysFromMonday(Weekday w) { return (weekdayNumber(w) + 5) % 7; }

// The weekday of a day counted, not below 0, from a Sunday numbered 1, as
// the molad counts its days: 0 and 7 are Shabbat.
constexpr Weekday normalizeWeekday(std::int32_t day) {
    const std::int32_t w = day % 7;
    return static_cast<Weekday>(w == 0 ? 7 : w);
}

constexpr Weekday weekdayAfter(Weekday w, std::int32_t days) {
    return normalizeWeekday(weekdayNumber(w) + days);
}
constexpr Weekday nextWeekday(Weekday w) {
    return w == Weekday::Shabbat ? Weekday::Sunday : static_cast<Weekday>(weekdayNumber(w) + 1);
}

// The weekday of a day. In the header, so that a caller that drops the
// weekday drops the work.
constexpr Weekday weekdayOf(DayNumber j) {
    // One remainder and no second: -6 to 6 with 0 a Monday, moved to 2 to 8
    // and 8, a Sunday, taken back a week.
    const std::int32_t r = j.value() % 7;
    const std::int32_t w = r + (r < 0 ? 9 : 2);
    return static_cast<Weekday>(w > 7 ? w - 7 : w);
}

static_assert(daysFromMonday(Weekday::Monday) == 0 && daysFromMonday(Weekday::Shabbat) == 5 &&
              daysFromMonday(Weekday::Sunday) == 6);
static_assert(weekdayOf(DayNumber{0}) == Weekday::Monday &&
              weekdayOf(DayNumber{-1}) == Weekday::Sunday);

}  // namespace tavorin
