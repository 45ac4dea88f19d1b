#include "engine/conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/months.h"
#include "engine/year_table.h"
#include "engine/year_structure.h"

namespace tavorin {

namespace {

// The months of the six shapes of year, kind (0 common, 1 leap) by length
// class (0 deficient, 1 regular, 2 complete): days before month m of the
// year (m = 1 to 14, month 14 the year's end), and the month and day of
// each day of the year counted from 0.
constexpr int LengthClasses = 3;
constexpr int LongestYear = 385;
struct MonthDay {
    std::uint8_t month = 0;
    std::uint8_t day = 0;
};
// The date of a day of the year: its month and day from the table. They go
// together into one 64-bit value first, the register a HebrewDate's first
// two fields are returned in; built field by field, GCC stores each and
// loads both at once, a load the processor cannot take from the two stores
// (common -> Hebrew took 6.7 ns instead of 3.6).
inline HebrewDate hebrewDateAt(MonthDay place, int year) {
    if constexpr (std::endian::native == std::endian::little) {
        struct MonthAndDay {
            int month;
            int day;
        };
        static_assert(sizeof(MonthAndDay) == sizeof(std::uint64_t));
        const auto both = std::bit_cast<MonthAndDay>(std::uint64_t{place.month} |
                                                     std::uint64_t{place.day} << 32);
        return HebrewDate{both.month, both.day, year};
    }
    return HebrewDate{place.month, place.day, year};
}

using MonthStarts = std::array<std::array<std::array<std::int16_t, 15>, LengthClasses>, 2>;
using DayPlaces = std::array<std::array<std::array<MonthDay, LongestYear>, LengthClasses>, 2>;

// Heshvan and Kislev of a year of each length class.
constexpr std::array<std::array<std::int16_t, 2>, LengthClasses> VariableMonths{{
    {29, 29}, {29, 30}, {30, 30}}};

constexpr MonthStarts MonthStartDays = [] {
    MonthStarts all{};
    for (int kind = 0; kind < 2; ++kind) {
        for (int c = 0; c < LengthClasses; ++c) {
            auto& starts = all[kind][c];
            for (int m = 1; m <= 13; ++m) {
                int days = MonthTable[kind][m].days;
                if (m == Heshvan || m == Kislev) {
                    days = VariableMonths[c][m - Heshvan];
                }
                starts[m + 1] = static_cast<std::int16_t>(starts[m] + days);
            }
        }
    }
    return all;
}();

constexpr DayPlaces DayPlacesOfYears = [] {
    DayPlaces all{};
    for (int kind = 0; kind < 2; ++kind) {
        for (int c = 0; c < LengthClasses; ++c) {
            const auto& starts = MonthStartDays[kind][c];
            for (int m = 1; m <= 13; ++m) {
                for (int d = starts[m]; d < starts[m + 1]; ++d) {
                    all[kind][c][d] = {static_cast<std::uint8_t>(m),
                                       static_cast<std::uint8_t>(d - starts[m] + 1)};
                }
            }
        }
    }
    return all;
}();

static_assert(MonthStartDays[0][1][13] == 354 && MonthStartDays[1][2][14] == 385);

// The last day a conversion reaches: the end of LastConvertibleYear.
EpochDays lastConvertibleDay() { return yearRecords().back().newYear - 1; }

// `guess` is the year itself or the one before: a common year's days lie in
// the Hebrew year that ends in its autumn or the next. Days outside the
// range give its nearer end.
inline HebrewDate hebrewDateOfEpochDays(EpochDays days, int guess) {
    const YearRecords& years = yearRecords();
    days = std::clamp(days, EpochDays{0}, lastConvertibleDay());
    // Indexes 0 to YearRecordCount - 2: the last record only ends the one before.
    std::size_t i = static_cast<std::size_t>(
        std::clamp(guess - FirstHebrewYear, 0, static_cast<int>(YearRecordCount) - 2));
    while (i > 0 && years[i].newYear > days) --i;
    while (years[i + 1].newYear <= days) ++i;
    const YearRecord& year = years[i];
    const auto n = static_cast<std::size_t>(days - year.newYear);   // [0, 384]
    const MonthDay place = DayPlacesOfYears[year.kind][year.lengthClass][n];
    return hebrewDateAt(place, static_cast<int>(FirstHebrewYear + i));
}

EpochDays daysOf(const HebrewDate& date) {
    const auto i = static_cast<std::size_t>(
        std::clamp(date.year, FirstHebrewYear, LastConvertibleYear) -
        FirstHebrewYear);
    const YearRecord& year = yearRecords()[i];
    const int month = std::clamp(date.month, 1, 12 + year.kind);
    const std::int32_t day = std::clamp(date.day, std::int32_t{1}, std::int32_t{30});
    return year.newYear + MonthStartDays[year.kind][year.lengthClass][month] + day - 1;
}

}  // namespace


std::int32_t epochDaysOf(const HebrewDate& date) { return daysOf(date).value(); }

DayNumber dayNumberOf(const HebrewDate& date) { return toDayNumber(daysOf(date)); }

[[gnu::flatten]] CommonDate hebrewToCommonDate(const HebrewDate& date) {
    // A Hebrew year begins in the autumn of the common year 3761 lower.
    const int yearBefore =
        std::clamp(date.year, FirstHebrewYear, LastConvertibleYear) - HebrewYearOffset - 1;
    return commonDateOf(dayNumberOf(date), yearBefore);
}

HebrewDate hebrewDateOf(DayNumber j) {
    // Clamped before the subtraction, which could overflow.
    const EpochDays days =
        toEpochDays(std::clamp(j, EpochDayNumber, toDayNumber(lastConvertibleDay())));
    // About 365.25 days a year; the search steps over the rest.
    const int guess = FirstHebrewYear + days.value() / 366;
    return hebrewDateOfEpochDays(days, guess);
}

namespace {

// Fields outside the table's years or a month's days: apart, so that the
// usual path returns its answer straight from registers.
[[gnu::noinline]] HebrewDate commonToHebrewOutOfRange(const CommonDate& date) {
    return hebrewDateOfEpochDays(toEpochDays(dayNumber(date)), date.year + HebrewYearOffset);
}

}  // namespace

// Flattened: the day number of the fields is part of the hot path.
[[gnu::flatten]] HebrewDate commonToHebrew(const CommonDate& date) {
    const int i = date.year - FirstCommonYear;
    // A date of 1900 to 2200 whose month and day a month could have lies in
    // the Hebrew year that ends in the autumn of its year or the next: one
    // comparison picks it.
    if (i >= 0 && i <= LastCommonYear - FirstCommonYear && date.month >= 1 && date.month <= 12 &&
        date.day >= 1 && date.day <= 31) {
        // Worked out here, where the fields are known to be in range.
        const EpochDays days = toEpochDays(dayNumber(date));
        const YearRecords& years = yearRecords();
        const auto k = static_cast<std::size_t>(i);
        const YearRecord ending = years[k];
        const YearRecord next = years[k + 1];
        const bool inNext = next.newYear <= days;
        // Field by field, so that the choice is a conditional move.
        const EpochDays start = inNext ? next.newYear : ending.newYear;
        const std::size_t kind = inNext ? next.kind : ending.kind;
        const std::size_t lengthClass = inNext ? next.lengthClass : ending.lengthClass;
        const MonthDay place =
            DayPlacesOfYears[kind][lengthClass][static_cast<std::size_t>(days - start)];
        return hebrewDateAt(place, FirstHebrewYear + i + inNext);
    }
    return commonToHebrewOutOfRange(date);
}

bool isValidHebrewDate(const HebrewDate& date) {
    if (date.year < FirstHebrewYear || date.year > LastHebrewYear) return false;
    if (date.month < 1 || date.month > 12 + isLeapYear(date.year)) return false;
    return date.day >= 1 && date.day <= monthLength(date.year, date.month);
}

}  // namespace tavorin
