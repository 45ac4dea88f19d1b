#include "engine/year_structure.h"

#include <array>
#include <cstddef>

namespace tavorin {

namespace {

// The Tishri molad of a year kept within one week of parts, as the walk
// over many years carries it.
struct NewYearMolad {
    std::int16_t year = 0;
    std::int32_t parts = 0;   // [0, PartsPerWeek)
};

constexpr NewYearMolad newYearMolad(std::int16_t year) {
    const std::int32_t parts = moladOfYear(year) % PartsPerWeek;
    return {year, parts < 0 ? parts + PartsPerWeek : parts};
}

// The molad of the year after: one year's months later.
constexpr NewYearMolad nextMolad(const NewYearMolad& molad) {
    const std::int32_t months = 12 + isLeapYear(molad.year);
    // Below 2^31: at most PartsPerWeek + 13 x PartsPerMonth.
    return {static_cast<std::int16_t>(molad.year + 1),
            (molad.parts + months * PartsPerMonth) % PartsPerWeek};
}

constexpr Weekday weekdayOfMolad(const NewYearMolad& molad) {
    MoladTime time = splitParts(molad.parts);
    time.year = molad.year;
    return roshHashanahWeekday(time);
}

// 1 Tishri of every year from FirstHebrewYear to LastTableYear, worked out
// by the same rules once, at compile time, walking the molad from the base
// year's.
constexpr auto NewYearDays = [] {
    std::array<EpochDays, LastTableYear - FirstHebrewYear + 1> days{};
    NewYearMolad molad = newYearMolad(BaseMolad.year);
    while (molad.year < FirstHebrewYear) molad = nextMolad(molad);
    Weekday weekday = weekdayOfMolad(molad);
    EpochDays day{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i] = day;
        const auto months = static_cast<std::int16_t>(12 + isLeapYear(molad.year));
        molad = nextMolad(molad);
        const Weekday next = weekdayOfMolad(molad);
        day += yearLength(months, weekday, next);
        weekday = next;
    }
    return days;
}();

static_assert(NewYearDays[10] == EpochDays{3663} && NewYearDays[300] == EpochDays{109589},
              "the decade marks of 5670 and 5960");

constexpr YearRecords Records = [] {
    YearRecords records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto kind = static_cast<std::uint8_t>(
            isLeapYear(static_cast<std::int16_t>(FirstHebrewYear + i)));
        const std::int32_t length = i + 1 < records.size() ? NewYearDays[i + 1] - NewYearDays[i]
                                                           : (kind != 0 ? 383 : 353);
        records[i] = {NewYearDays[i], kind,
                      static_cast<std::uint8_t>(length - (kind != 0 ? 383 : 353))};
    }
    return records;
}();

}  // namespace

HebrewYearInfo hebrewYearInfo(std::int16_t year) {
    const auto months = static_cast<std::int16_t>(12 + isLeapYear(year));
    if (year >= FirstHebrewYear && year < LastTableYear) {
        const EpochDays start = newYearDay(year);
        const auto length = static_cast<std::int16_t>(newYearDay(static_cast<std::int16_t>(year + 1)) - start);
        return HebrewYearInfo{length, months, weekdayOf(toDayNumber(start))};
    }
    const Weekday w0 = weekdayOfMolad(newYearMolad(year));
    const Weekday w1 = weekdayOfMolad(newYearMolad(static_cast<std::int16_t>(year + 1)));
    return HebrewYearInfo{yearLength(months, w0, w1), months, w0};
}

const YearRecords& yearRecords() { return Records; }

EpochDays newYearDay(std::int16_t year) {
    const int i = year < FirstHebrewYear ? 0 : year > LastTableYear ? LastTableYear - FirstHebrewYear : year - FirstHebrewYear;
    return NewYearDays[static_cast<std::size_t>(i)];
}

}  // namespace tavorin
