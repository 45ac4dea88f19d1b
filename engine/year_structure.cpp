#include "engine/year_structure.h"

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

bool isSundayWednesdayOrFriday(std::int32_t w) {
    return w == Sunday || w == Wednesday || w == Friday;
}

}  // namespace

std::int32_t moladOfYear(std::int16_t year) {
    const CalendarTables& t = calendarTables();
    const std::int32_t n = year - t.baseYear;   // [0, 317] for 5644..5961
    const MoladTime& base = t.baseMolad;
    const std::int32_t baseParts =
        (base.day * HoursPerDay + base.hour) * PartsPerHour + base.parts;   // 78639
    // Below 2^31: at most 16 x 69715 + 78639 + 235 x 765433.
    return (n / 19) * CycleShift + baseParts + t.cycleMonths[n % 19] * PartsPerMonth;
}

MoladTime splitParts(std::int32_t parts) {
    const std::int32_t hours = parts / PartsPerHour;
    return MoladTime{0, hours / HoursPerDay,
                     static_cast<std::int16_t>(hours % HoursPerDay),
                     static_cast<std::int16_t>(parts % PartsPerHour)};
}

std::int32_t normalizeWeekday(std::int32_t day) {
    const std::int32_t w = day % 7;
    return w == 0 ? 7 : w;
}

std::int16_t roshHashanahWeekday(const MoladTime& molad) {
    const std::int16_t y = molad.year;
    const bool common = isLeapYear(y) == 0;
    std::int32_t w = molad.day;
    const std::int32_t t = molad.hour * PartsPerHour + molad.parts;

    // Molad at or after noon: the next day, and once more if that one is
    // Sunday, Wednesday or Friday.
    if (molad.hour >= NoonHour) {
        w = normalizeWeekday(w + 1);
        if (isSundayWednesdayOrFriday(w)) w = normalizeWeekday(w + 1);
        return static_cast<std::int16_t>(w);
    }
    // Tuesday rule: a common year's molad on Tuesday at 9h 204p or later
    // moves to Thursday.
    if (common && w == Tuesday && t >= TuesdayLimit) {
        return static_cast<std::int16_t>(normalizeWeekday(w + 2));
    }
    // Monday after a leap year at 15h 589p or later moves to Tuesday.
    if (common && isLeapYear(static_cast<std::int16_t>(y - 1)) == 1 && w == Monday &&
        t >= MondayLimit) {
        return static_cast<std::int16_t>(normalizeWeekday(w + 1));
    }
    // 1 Tishri is never on Sunday, Wednesday or Friday.
    if (isSundayWednesdayOrFriday(w)) w = normalizeWeekday(w + 1);
    return static_cast<std::int16_t>(w);
}

NewYearMolad newYearMolad(std::int16_t year) {
    return {year, moladOfYear(year) % PartsPerWeek};
}

NewYearMolad followingMolad(const NewYearMolad& molad) {
    const std::int32_t months = 12 + isLeapYear(molad.year);
    // Below 2^31: at most PartsPerWeek + 13 x PartsPerMonth.
    return {static_cast<std::int16_t>(molad.year + 1),
            (molad.parts + months * PartsPerMonth) % PartsPerWeek};
}

std::int16_t newYearWeekday(const NewYearMolad& molad) {
    MoladTime time = splitParts(molad.parts);
    time.year = molad.year;
    time.day = normalizeWeekday(time.day);
    return roshHashanahWeekday(time);
}

// The length follows from the months and how far the weekday of 1 Tishri
// moves to the next year.
std::int16_t yearLength(std::int16_t months, std::int16_t w0, std::int16_t w1) {
    if (w0 > w1) w1 = static_cast<std::int16_t>(w1 + 7);
    const int d = w1 - w0;   // [0, 6]
    if (months == 13) return d == 0 ? 385 : d == 6 ? 384 : 383;
    return d == 5 ? 355 : d == 4 ? 354 : 353;
}

HebrewYearInfo hebrewYearInfo(std::int16_t year) {
    const std::int16_t months = static_cast<std::int16_t>(12 + isLeapYear(year));
    const std::int16_t w0 = newYearWeekday(newYearMolad(year));
    const std::int16_t w1 = newYearWeekday(newYearMolad(static_cast<std::int16_t>(year + 1)));
    return HebrewYearInfo{yearLength(months, w0, w1), months, w0};
}

void setYearMonths(std::int16_t year) { setYearMonths(hebrewYearInfo(year)); }

void setYearMonths(const HebrewYearInfo& info) {
    auto& row = writableCalendarTables().monthTable[info.months - 12];
    row[HeshvanNumber].days = heshvanLength(info.length);
    row[KislevNumber].days = kislevLength(info.length);
}

}  // namespace tavorin
