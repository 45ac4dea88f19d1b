#include "engine/year_structure.h"

#include <array>
#include <cstddef>

#include "engine/months.h"
#include "engine/tables_store.h"

namespace tavorin {

namespace {

constexpr std::int16_t Sunday = 1;
constexpr std::int16_t Monday = 2;
constexpr std::int16_t Tuesday = 3;
constexpr std::int16_t Wednesday = 4;
constexpr std::int16_t Friday = 6;

// Hour 18 of a day counted from 6 p.m. is noon.
constexpr std::int16_t NoonHour = 18;
// A common year with its molad on Tuesday from 9h 204p would last 356 days.
constexpr std::int32_t TuesdayLimit = 9 * PartsPerHour + 204;
// A year after a leap year with its molad on Monday from 15h 589p would last
// only 382 days counted back from the next year.
constexpr std::int32_t MondayLimit = 15 * PartsPerHour + 589;

constexpr bool isSundayWednesdayOrFriday(std::int32_t w) {
    return w == Sunday || w == Wednesday || w == Friday;
}

constexpr MoladTime split(std::int32_t parts) {
    const std::int32_t hours = parts / PartsPerHour;
    return MoladTime{0, hours / HoursPerDay,
                     static_cast<std::int16_t>(hours % HoursPerDay),
                     static_cast<std::int16_t>(parts % PartsPerHour)};
}

constexpr std::int32_t toWeekday(std::int32_t day) {
    const std::int32_t w = day % 7;
    return w == 0 ? 7 : w;
}

constexpr std::int16_t weekdayRule(const MoladTime& molad) {
    const std::int16_t y = molad.year;
    const bool common = isLeapYear(y) == 0;
    std::int32_t w = molad.day;
    const std::int32_t t = molad.hour * PartsPerHour + molad.parts;

    // Molad at or after noon: the next day, and once more if that one is
    // Sunday, Wednesday or Friday.
    if (molad.hour >= NoonHour) {
        w = toWeekday(w + 1);
        if (isSundayWednesdayOrFriday(w)) w = toWeekday(w + 1);
        return static_cast<std::int16_t>(w);
    }
    // Tuesday rule: a common year's molad on Tuesday at 9h 204p or later
    // moves to Thursday.
    if (common && w == Tuesday && t >= TuesdayLimit) {
        return static_cast<std::int16_t>(toWeekday(w + 2));
    }
    // Monday after a leap year at 15h 589p or later moves to Tuesday.
    if (common && isLeapYear(static_cast<std::int16_t>(y - 1)) == 1 && w == Monday &&
        t >= MondayLimit) {
        return static_cast<std::int16_t>(toWeekday(w + 1));
    }
    // 1 Tishri is never on Sunday, Wednesday or Friday.
    if (isSundayWednesdayOrFriday(w)) w = toWeekday(w + 1);
    return static_cast<std::int16_t>(w);
}

constexpr NewYearMolad nextMolad(const NewYearMolad& molad) {
    const std::int32_t months = 12 + isLeapYear(molad.year);
    // Below 2^31: at most PartsPerWeek + 13 x PartsPerMonth.
    return {static_cast<std::int16_t>(molad.year + 1),
            (molad.parts + months * PartsPerMonth) % PartsPerWeek};
}

constexpr std::int16_t weekdayOf(const NewYearMolad& molad) {
    MoladTime time = split(molad.parts);
    time.year = molad.year;
    time.day = toWeekday(time.day);
    return weekdayRule(time);
}

constexpr std::int16_t lengthOf(std::int16_t months, std::int16_t w0, std::int16_t w1) {
    if (w0 > w1) w1 = static_cast<std::int16_t>(w1 + 7);
    const int d = w1 - w0;   // [0, 6]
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
    std::int16_t weekday = weekdayOf(molad);
    EpochDays day = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        days[i] = day;
        const auto months = static_cast<std::int16_t>(12 + isLeapYear(molad.year));
        molad = nextMolad(molad);
        const std::int16_t next = weekdayOf(molad);
        day += lengthOf(months, weekday, next);
        weekday = next;
    }
    return days;
}();

static_assert(NewYearDays[10] == 3663 && NewYearDays[300] == 109589,
              "the decade marks of 5670 and 5960");

constexpr YearRecords Records = [] {
    YearRecords records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto kind = static_cast<std::uint8_t>(
            isLeapYear(static_cast<std::int16_t>(FirstHebrewYear + i)));
        const EpochDays length = i + 1 < records.size() ? NewYearDays[i + 1] - NewYearDays[i]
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

std::int32_t normalizeWeekday(std::int32_t day) {
    return toWeekday(day);
}

std::int16_t roshHashanahWeekday(const MoladTime& molad) {
    return weekdayRule(molad);
}

NewYearMolad newYearMolad(std::int16_t year) {
    const std::int32_t parts = moladOfYear(year) % PartsPerWeek;
    return {year, parts < 0 ? parts + PartsPerWeek : parts};
}

NewYearMolad followingMolad(const NewYearMolad& molad) {
    return nextMolad(molad);
}

std::int16_t newYearWeekday(const NewYearMolad& molad) {
    return weekdayOf(molad);
}

// The length follows from the months and how far the weekday of 1 Tishri
// moves to the next year.
std::int16_t yearLength(std::int16_t months, std::int16_t w0, std::int16_t w1) {
    return lengthOf(months, w0, w1);
}

HebrewYearInfo hebrewYearInfo(std::int16_t year) {
    const auto months = static_cast<std::int16_t>(12 + isLeapYear(year));
    if (year >= FirstHebrewYear && year < LastTableYear) {
        const EpochDays start = newYearDay(year);
        const auto length = static_cast<std::int16_t>(newYearDay(static_cast<std::int16_t>(year + 1)) - start);
        // DayNumber mod 7 counts from Monday; here 1 is Sunday.
        const auto weekday = static_cast<std::int16_t>((start + EpochDayNumber + 1) % 7 + 1);
        return HebrewYearInfo{length, months, weekday};
    }
    const std::int16_t w0 = newYearWeekday(newYearMolad(year));
    const std::int16_t w1 = newYearWeekday(newYearMolad(static_cast<std::int16_t>(year + 1)));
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
