#pragma once
// The fixed knowledge every Hebrew-date computation rests on: the month table
// of the two kinds of year, the months of the 19-year cycle and the molad of
// the base year. All of it constant: nothing to load, nothing that changes.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/day_count.h"
#include "engine/weekday.h"

namespace tavorin {

// A Hebrew date. Month 1 is Tishri; in a leap year 6 is Adar I, 7 Adar II and
// 13 Elul, in a common year 6 is Adar and 12 Elul.
struct HebrewDate {
    std::int16_t month = 1;
    std::int16_t year = 5660;
    std::int32_t day = 1;
    friend bool operator==(const HebrewDate&, const HebrewDate&) = default;
};

inline constexpr int MonthNameLength = 7;

struct MonthEntry {
    std::int16_t days = 0;
    std::array<char, MonthNameLength> name{' ', ' ', ' ', ' ', ' ', ' ', ' '};

    // The seven characters, trailing blanks kept.
    constexpr std::string_view paddedName() const { return {name.data(), name.size()}; }
};

namespace detail {
template <std::size_t N>
consteval MonthEntry month(const char (&name)[N], std::int16_t days) {
    static_assert(N == MonthNameLength + 1, "a month's name is padded to seven characters");
    MonthEntry entry{days, {}};
    for (std::size_t i = 0; i < MonthNameLength; ++i) entry.name[i] = name[i];
    return entry;
}
}  // namespace detail

// [kind][month]: kind 0 a common year of 12 months, kind 1 a leap year of 13;
// months 1 to 13, index 0 a blank month that answers for any month outside
// them. A common year's month 13 is blank too, 0 days. Heshvan and Kislev
// hold the lengths of a regular year: monthEntry (months.h) gives a year's
// own.
inline constexpr std::array<std::array<MonthEntry, 14>, 2> MonthTable{{
    {detail::month("       ", 0),
     detail::month("Tishri ", 30), detail::month("Heshvan", 29), detail::month("Kislev ", 30),
     detail::month("Tevet  ", 29), detail::month("Shevat ", 30), detail::month("Adar   ", 29),
     detail::month("Nisan  ", 30), detail::month("Iyar   ", 29), detail::month("Sivan  ", 30),
     detail::month("Tammuz ", 29), detail::month("Av     ", 30), detail::month("Elul   ", 29),
     detail::month("       ", 0)},
    {detail::month("       ", 0),
     detail::month("Tishri ", 30), detail::month("Heshvan", 29), detail::month("Kislev ", 30),
     detail::month("Tevet  ", 29), detail::month("Shevat ", 30), detail::month("Adar I ", 30),
     detail::month("Adar II", 29), detail::month("Nisan  ", 30), detail::month("Iyar   ", 29),
     detail::month("Sivan  ", 30), detail::month("Tammuz ", 29), detail::month("Av     ", 30),
     detail::month("Elul   ", 29)},
}};

// Months in the first i years of a 19-year cycle, i = 0 to 19: years 3, 6,
// 8, 11, 14, 17 and 19 have 13.
inline constexpr std::array<std::int16_t, 20> CycleMonths{
    0, 12, 24, 37, 49, 61, 74, 86, 99, 111, 123, 136, 148, 160, 173, 185, 197, 210, 222, 235};

struct MoladTime {
    std::int16_t year = 0;
    std::int32_t day = 0;     // days; reduced, the Weekday (normalizeWeekday)
    std::int16_t hour = 0;    // 0 to 23, counted from 6 p.m. of the evening before
    std::int16_t parts = 0;   // 0 to 1079
    friend bool operator==(const MoladTime&, const MoladTime&) = default;
};

inline constexpr std::int16_t FirstHebrewYear = 5660;
inline constexpr std::int16_t LastHebrewYear = 5960;
inline constexpr std::int16_t FirstCommonYear = 1900;
inline constexpr std::int16_t LastCommonYear = 2200;
inline constexpr std::int16_t HebrewYearOffset = 3760;

// The molad computation starts from Tishri of 5644, the first year of a
// cycle: Tuesday, 0 hours, 879 parts.
inline constexpr MoladTime BaseMolad{5644, 3, 0, 879};

// 1 when the year has 13 months; used directly as the month-table kind.
// Leap years are years 3, 6, 8, 11, 14, 17 and 19 of the cycle: remainders
// 3, 6, 8, 11, 14, 17 and 0 of the year mod 19, one bit each.
constexpr std::int16_t isLeapYear(std::int16_t year) {
    constexpr unsigned LeapRemainders = 1u << 0 | 1u << 3 | 1u << 6 | 1u << 8 | 1u << 11 |
                                        1u << 14 | 1u << 17;
    const int r = year % 19;
    return static_cast<std::int16_t>(r >= 0 ? (LeapRemainders >> r) & 1u : 0u);
}

// The Hebrew year that ends in the autumn of the common year (1990 -> 5750).
constexpr std::int16_t toHebrewYear(std::int16_t commonYear) {
    return static_cast<std::int16_t>(commonYear + HebrewYearOffset);
}
constexpr std::int16_t toCommonYear(std::int16_t hebrewYear) {
    return static_cast<std::int16_t>(hebrewYear - HebrewYearOffset);
}

}  // namespace tavorin
