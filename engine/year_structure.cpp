#include "engine/year_structure.h"

#include <array>
#include <cstddef>

#include "engine/months.h"
#include "engine/tables_store.h"

namespace tavorin {

namespace {

// Hour 18 of a day counted from 6 p.m. is noon.
constexpr std::int16_t NoonHour = 18;
// A common year with its molad on Tuesday from 9h 204p would last 356 days.
constexpr std::int32_t TuesdayLimit = 9 * PartsPerHour + 204;
// A year after a leap year with its molad on Monday from 15h 589p would last
// only 382 days counted back from the next year.
constexpr std::int32_t MondayLimit = 15 * PartsPerHour + 589;

constexpr bool isSundayWednesdayOrFriday(Weekday w) {
    return w == Weekday::Sunday || w == Weekday::Wednesday || w == Weekday::Friday;
}

constexpr MoladTime split(std::int32_t parts) {
    const std::int32_t hours = parts / PartsPerHour;
    return MoladTime{0, hours / HoursPerDay,
                     static_cast<std::int16_t>(hours % HoursPerDay),
                     static_cast<std::int16_t>(parts % PartsPerHour)};
}

constexpr Weekday weekdayRule(const MoladTime& molad) {
    const std::int16_t y = molad.year;
    const bool common = isLeapYear(y) == 0;
    Weekday w = weekdayOfCount(molad.day);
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

constexpr NewYearMolad nextMolad(const NewYearMolad& molad) {
    const std::int32_t months = 12 + isLeapYear(molad.year);
    // Below 2^31: at most PartsPerWeek + 13 x PartsPerMonth.
    return {static_cast<std::int16_t>(molad.year + 1),
            (molad.parts + months * PartsPerMonth) % PartsPerWeek};
}

constexpr Weekday weekdayOfMolad(const NewYearMolad& molad) {
    MoladTime time = split(molad.parts);
    time.year = molad.year;
    return weekdayRule(time);
}

constexpr std::int16_t lengthOf(std::int16_t months, Weekday w0, Weekday w1) {
    // How many days the weekday moves on, [0, 6].
    const int d = (weekdayNumber(w1) - weekdayNumber(w0) + 7) % 7;
    if (months == 13) return d == 0 ? 385 : d == 6 ? 384 : 383;
    return d == 5 ? 355 : d == 4 ? 354 : 353;
}

// 1 Tishri of every year from FirstHebrewYear to LastTableYear, worked out
// by the same rules once, at compile time, walking the molad from the base
// year's.
constexpr auto NewYearDays = [] {
    std::array<EpochDays, LastTableYear - FirstHebrewYear + 1> days{};
    const std::int32_t baseParts =
        (BaseMolad.day * HoursPerDay + BaseMolad.hour) * PartsPerHour + BaseMolad.parts;
    NewYearMolad molad{BaseYear, baseParts % PartsPerWeek};
    while (molad.year < FirstHebrewYear) molad = nextMolad(molad);
    Weekday weekday = weekdayOfMolad(molad);
    EpochDays day{};
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i] = day;
        const auto months = static_cast<std::int16_t>(12 + isLeapYear(molad.year));
        molad = nextMolad(molad);
        const Weekday next = weekdayOfMolad(molad);
        day += lengthOf(months, weekday, next);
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

std::int32_t moladOfYear(std::int16_t year) {
    const CalendarTables& t = calendarTables();
    const std::int32_t n = year - t.baseYear;   // [0, 317] for 5644..5961
    // Whole cycles rounded down, so that a year before the base year also
    // has its place 0 to 18 in the cycle.
    const std::int32_t cycles = n >= 0 ? n / 19 : -((18 - n) / 19);
    const std::int32_t place = n - 19 * cycles;
    const MoladTime& base = t.baseMolad;
    const std::int32_t baseParts =
        (base.day * HoursPerDay + base.hour) * PartsPerHour + base.parts;   // 78639
    // Within 2^31 for any 16-bit year: |cycles| <= 2022, times 69715, plus
    // 78639 and at most 235 x 765433.
    return cycles * CycleShift + baseParts + t.cycleMonths[static_cast<std::size_t>(place)] * PartsPerMonth;
}

MoladTime splitParts(std::int32_t parts) {
    return split(parts);
}

Weekday normalizeWeekday(std::int32_t day) {
    return weekdayOfCount(day);
}

Weekday roshHashanahWeekday(const MoladTime& molad) {
    return weekdayRule(molad);
}

NewYearMolad newYearMolad(std::int16_t year) {
    const std::int32_t parts = moladOfYear(year) % PartsPerWeek;
    return {year, parts < 0 ? parts + PartsPerWeek : parts};
}

NewYearMolad followingMolad(const NewYearMolad& molad) {
    return nextMolad(molad);
}

Weekday newYearWeekday(const NewYearMolad& molad) {
    return weekdayOfMolad(molad);
}

// The length follows from the months and how far the weekday of 1 Tishri
// moves to the next year.
std::int16_t yearLength(std::int16_t months, Weekday w0, Weekday w1) {
    return lengthOf(months, w0, w1);
}

HebrewYearInfo hebrewYearInfo(std::int16_t year) {
    const auto months = static_cast<std::int16_t>(12 + isLeapYear(year));
    if (year >= FirstHebrewYear && year < LastTableYear) {
        const EpochDays start = newYearDay(year);
        const auto length = static_cast<std::int16_t>(newYearDay(static_cast<std::int16_t>(year + 1)) - start);
        return HebrewYearInfo{length, months, weekdayOf(toDayNumber(start))};
    }
    const Weekday w0 = newYearWeekday(newYearMolad(year));
    const Weekday w1 = newYearWeekday(newYearMolad(static_cast<std::int16_t>(year + 1)));
    return HebrewYearInfo{yearLength(months, w0, w1), months, w0};
}

const YearRecords& yearRecords() { return Records; }

EpochDays newYearDay(std::int16_t year) {
    const int i = year < FirstHebrewYear ? 0 : year > LastTableYear ? LastTableYear - FirstHebrewYear : year - FirstHebrewYear;
    return NewYearDays[static_cast<std::size_t>(i)];
}

void setYearMonths(std::int16_t year) { setYearMonths(hebrewYearInfo(year)); }

void setYearMonths(const HebrewYearInfo& info) {
    auto& row = writableCalendarTables().monthTable[info.months - 12];
    row[HeshvanNumber].days = heshvanLength(info.length);
    row[KislevNumber].days = kislevLength(info.length);
}

}  // namespace tavorin
