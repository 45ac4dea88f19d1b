#pragma once
// The two numberings of the days of the week, each its own type so that
// they are never mixed: the year rules and the month grids count 1 Sunday
// to 7 Shabbat, and a DayNumber mod 7 counts 0 Monday to 6 Sunday, which is
// how the weekday names are kept. Weekdays are compared as numbers.

#include <cstdint>

#include "engine/day_count.h"

namespace tavorin {

enum class Weekday : std::int16_t {
    Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Shabbat
};

enum class WeekdayRemainder : std::int16_t {
    Monday = 0, Tuesday, Wednesday, Thursday, Friday, Shabbat, Sunday
};

// 1 Sunday to 7 Shabbat.
constexpr std::int16_t weekdayNumber(Weekday w) { return static_cast<std::int16_t>(w); }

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

// From the DayNumber numbering: Monday 0 is 2, Sunday 6 is 1.
constexpr Weekday weekdayOf(WeekdayRemainder r) {
    return static_cast<Weekday>((static_cast<std::int16_t>(r) + 1) % 7 + 1);
}

// The weekday of a day: its DayNumber mod 7, and the same numbered from
// Sunday. In the header, so that a caller that drops the weekday drops the
// work.
constexpr WeekdayRemainder weekdayRemainder(DayNumber j) {
    const std::int32_t r = j.value() % 7;
    return static_cast<WeekdayRemainder>(r < 0 ? r + 7 : r);
}
constexpr Weekday weekdayOf(DayNumber j) {
    // One remainder and no second: -6 to 6 with 0 a Monday, moved to 2 to 8
    // and 8, a Sunday, taken back a week.
    const std::int32_t r = j.value() % 7;
    const std::int32_t w = r + (r < 0 ? 9 : 2);
    return static_cast<Weekday>(w > 7 ? w - 7 : w);
}

static_assert(weekdayOf(WeekdayRemainder::Monday) == Weekday::Monday);
static_assert(weekdayOf(WeekdayRemainder::Shabbat) == Weekday::Shabbat);
static_assert(weekdayOf(WeekdayRemainder::Sunday) == Weekday::Sunday);

}  // namespace tavorin
