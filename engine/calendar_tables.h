#pragma once
// The fixed knowledge every Hebrew-date computation rests on: the month table
// of the two kinds of year, the months of the 19-year cycle, the day counts of
// whole decades from the epoch, and the molad of the base year.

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
    std::string_view paddedName() const { return {name.data(), name.size()}; }
    // Without its trailing blanks.
    std::string_view trimmedName() const;
};

// [kind][month]: kind 0 a common year of 12 months, kind 1 a leap year of 13;
// months 1 to 13, index 0 unused. A common year's month 13 is blank, 0 days.
using MonthTable = std::array<std::array<MonthEntry, 14>, 2>;
// Months in the first i years of a 19-year cycle, i = 0 to 19.
using CycleMonths = std::array<std::int16_t, 20>;
// 1 Tishri of year 5660 + 10k, k = 0 to 30.
using DecadeDays = std::array<EpochDays, 31>;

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

// The molad computation starts from Tishri of the base year: Tuesday, 0
// hours, 879 parts.
inline constexpr std::int16_t BaseYear = 5644;
inline constexpr MoladTime BaseMolad{BaseYear, 3, 0, 879};

// The months of the six shapes of year, kind (0 common, 1 leap) by length
// class (0 deficient, 1 regular, 2 complete): days before month m of the
// year (m = 1 to 14, month 14 the year's end), and the month and day of
// each day of the year counted from 0. Worked out from the month table when
// it is loaded.
inline constexpr int LengthClasses = 3;
inline constexpr int LongestYear = 385;
struct MonthDay {
    std::uint8_t month = 0;
    std::uint8_t day = 0;
};
using MonthStarts = std::array<std::array<std::array<std::int16_t, 15>, LengthClasses>, 2>;
using DayPlaces = std::array<std::array<std::array<MonthDay, LongestYear>, LengthClasses>, 2>;

struct CalendarTables {
    MonthTable monthTable{};
    MonthStarts monthStarts{};
    DayPlaces dayPlaces{};
    CycleMonths cycleMonths{};
    DecadeDays decadeDays{};
    std::int16_t baseYear = 0;
    MoladTime baseMolad{};
};

// The program-wide tables, to read. Empty until loadCalendarTables has run;
// after it only the Heshvan and Kislev lengths change (setYearMonths), so a
// reader outside the engine takes a year's months from monthEntry.
const CalendarTables& calendarTables();

// Reads the built-in table text into calendarTables(). Runs first, once.
void loadCalendarTables();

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
