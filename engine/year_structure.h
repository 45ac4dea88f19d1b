#pragma once
// How a Hebrew year is built: the molad of its Tishri, the postponement
// rules that fix the weekday of 1 Tishri, and from two of those its length
// and the lengths of Heshvan and Kislev.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/calendar_tables.h"

namespace tavorin {

inline constexpr std::int32_t PartsPerHour = 1080;
inline constexpr std::int32_t HoursPerDay = 24;
inline constexpr std::int32_t PartsPerDay = HoursPerDay * PartsPerHour;   // 25920
inline constexpr std::int32_t PartsPerWeek = 7 * PartsPerDay;             // 181440
// Mean lunar month: 29 days 12 hours 793 parts.
inline constexpr std::int32_t PartsPerMonth = 29 * PartsPerDay + 12 * PartsPerHour + 793;
// How far a whole 19-year cycle (235 months) moves the molad within the week.
inline constexpr std::int32_t CycleShift = static_cast<std::int32_t>(
    235LL * PartsPerMonth % PartsPerWeek);

static_assert(PartsPerMonth == 765433);
static_assert(CycleShift == 69715);

struct HebrewYearInfo {
    std::int16_t length = 0;    // 353-355 or 383-385 days
    std::int16_t months = 0;    // 12 or 13
    Weekday weekday = Weekday::Sunday;   // of 1 Tishri
    friend bool operator==(const HebrewYearInfo&, const HebrewYearInfo&) = default;
};

// Tishri molad of the year as a parts count, exact modulo one week.
constexpr std::int32_t moladOfYear(std::int16_t year) {
    constexpr std::int32_t BaseParts =
        (BaseMolad.day * HoursPerDay + BaseMolad.hour) * PartsPerHour + BaseMolad.parts;
    static_assert(BaseParts == 78639);
    const std::int32_t n = year - BaseMolad.year;   // [16, 317] for 5660..5961
    // Whole cycles rounded down, so that a year before the base year also
    // has its place 0 to 18 in the cycle.
    const std::int32_t cycles = n >= 0 ? n / 19 : -((18 - n) / 19);
    const std::int32_t place = n - 19 * cycles;
    // Within 2^31 for any 16-bit year: |cycles| <= 2022, times 69715, plus
    // 78639 and at most 235 x 765433.
    return cycles * CycleShift + BaseParts +
           CycleMonths[static_cast<std::size_t>(place)] * PartsPerMonth;
}

// Days, hours and parts of a parts count; the year is left 0.
constexpr MoladTime splitParts(std::int32_t parts) {
    const std::int32_t hours = parts / PartsPerHour;
    return MoladTime{0, hours / HoursPerDay, static_cast<std::int16_t>(hours % HoursPerDay),
                     static_cast<std::int16_t>(parts % PartsPerHour)};
}

// Hour 18 of a day counted from 6 p.m. is noon.
inline constexpr std::int16_t NoonHour = 18;
// A common year with its molad on Tuesday from 9h 204p would last 356 days.
inline constexpr std::int32_t TuesdayLimit = 9 * PartsPerHour + 204;
// A year after a leap year with its molad on Monday from 15h 589p would last
// only 382 days counted back from the next year.
inline constexpr std::int32_t MondayLimit = 15 * PartsPerHour + 589;

// Weekday of 1 Tishri from the molad of its year (its day reduced to the
// weekday or not).
constexpr Weekday roshHashanahWeekday(const MoladTime& molad) {
    constexpr auto isSundayWednesdayOrFriday = [](Weekday w) {
        return w == Weekday::Sunday || w == Weekday::Wednesday || w == Weekday::Friday;
    };
    const std::int16_t y = molad.year;
    const bool common = isLeapYear(y) == 0;
    Weekday w = normalizeWeekday(molad.day);
    const std::int32_t t = molad.hour * PartsPerHour + molad.parts;

    // Molad at or after noon: the next day, and once more if that one is
    // Sunday, Wednesday or Friday.
    if (molad.hour >= NoonHour) {
        w = nextWeekday(w);
        if (isSundayWednesdayOrFriday(w)) w = nextWeekday(w);
        return w;
    }
    // Tuesday rule: a common year's molad on Tuesday at 9h 204p or later
    // moves to Thursday.
    if (common && w == Weekday::Tuesday && t >= TuesdayLimit) return weekdayAfter(w, 2);
    // Monday after a leap year at 15h 589p or later moves to Tuesday.
    if (common && isLeapYear(static_cast<std::int16_t>(y - 1)) == 1 && w == Weekday::Monday &&
        t >= MondayLimit) {
        return nextWeekday(w);
    }
    // 1 Tishri is never on Sunday, Wednesday or Friday.
    if (isSundayWednesdayOrFriday(w)) w = nextWeekday(w);
    return w;
}

// A year's length from its months and how far the weekday of 1 Tishri
// moves on to the next year's.
constexpr std::int16_t yearLength(std::int16_t months, Weekday weekday, Weekday nextYearsWeekday) {
    // [0, 6]
    const int d = (weekdayNumber(nextYearsWeekday) - weekdayNumber(weekday) + 7) % 7;
    if (months == 13) return d == 0 ? 385 : d == 6 ? 384 : 383;
    return d == 5 ? 355 : d == 4 ? 354 : 353;
}

HebrewYearInfo hebrewYearInfo(std::int16_t year);

// The last year a conversion reaches, and the years whose 1 Tishri is kept
// in a table: 5660 to the year after it.
inline constexpr std::int16_t LastConvertibleYear = LastHebrewYear + 2;
inline constexpr std::int16_t LastTableYear = LastConvertibleYear + 1;
// EpochDays of 1 Tishri of the year, for 5660 to LastTableYear; a year
// outside gives the nearer end.
EpochDays newYearDay(std::int16_t year);

// What the conversions need of a year, for 5660 to LastTableYear at index
// year - 5660: its 1 Tishri, its kind (1 leap) and its length class (0
// deficient, 1 regular, 2 complete; of LastTableYear, 0).
struct YearRecord {
    EpochDays newYear{};
    std::uint8_t kind = 0;
    std::uint8_t lengthClass = 0;
};
inline constexpr std::size_t YearRecordCount = LastTableYear - FirstHebrewYear + 1;
using YearRecords = std::array<YearRecord, YearRecordCount>;
const YearRecords& yearRecords();

}  // namespace tavorin
