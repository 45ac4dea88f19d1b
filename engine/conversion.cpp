#include "engine/conversion.h"

#include "engine/year_structure.h"

namespace tavorin {

namespace {

const MonthEntry& monthEntry(std::int16_t year, std::int16_t month) {
    return calendarTables().monthTable[isLeapYear(year)][month];
}

struct NewYear {
    EpochDays epochDays = 0;   // of 1 Tishri
    HebrewYearInfo info;
};

// 1 Tishri of the year from the decade table and the lengths of the years
// since the decade mark, or up to the next mark when that is nearer (the
// table stops at 5960). Walking the years works out each new year's weekday
// once, and the year's own structure comes out of the same walk.
NewYear newYearOf(std::int16_t year) {
    const int k = (year - FirstHebrewYear) / 10;   // [0, 30]
    const auto decadeStart = static_cast<std::int16_t>(FirstHebrewYear + 10 * k);
    const DecadeDays& decades = calendarTables().decadeDays;
    const bool fromNextMark = year - decadeStart > 5 && k + 1 < static_cast<int>(decades.size());
    const std::int16_t from = fromNextMark ? year : decadeStart;
    const auto to = static_cast<std::int16_t>(fromNextMark ? decadeStart + 10 : year + 1);

    NewYear result;
    std::int32_t days = 0;      // from 1 Tishri of `from`
    std::int32_t toYear = 0;    // the same, up to 1 Tishri of `year`
    NewYearMolad molad = newYearMolad(from);
    std::int16_t weekday = newYearWeekday(molad);
    for (std::int16_t y = from; y < to; ++y) {
        molad = followingMolad(molad);
        const std::int16_t next = newYearWeekday(molad);
        const auto months = static_cast<std::int16_t>(12 + isLeapYear(y));
        const std::int16_t length = yearLength(months, weekday, next);
        if (y == year) result.info = HebrewYearInfo{length, months, weekday};
        days += length;
        if (y + 1 == year) toYear = days;
        weekday = next;
    }
    result.epochDays = fromNextMark ? decades[k + 1] - days : decades[k] + toYear;
    return result;
}

}  // namespace

EpochDays epochDaysOf(const HebrewDate& date) {
    const NewYear newYear = newYearOf(date.year);
    EpochDays total = newYear.epochDays + date.day;
    setYearMonths(newYear.info);
    for (std::int16_t m = 1; m < date.month; ++m) total += monthEntry(date.year, m).days;
    return total - 1;
}

CommonDateText hebrewToCommon(const HebrewDate& date) {
    return dateFromDayNumber(epochDaysOf(date) + EpochDayNumber);
}

void commonToHebrew(std::string_view text, HebrewDate& date) {
    // The Hebrew year that ends in the autumn of the common year, or the next.
    std::int16_t year = toHebrewYear(yearOf(text));
    const EpochDays days = dayNumber(text) - EpochDayNumber;
    const NewYear newYear = newYearOf(year);
    std::int32_t n = days - newYear.epochDays + 1;   // day of the year, from 1
    HebrewYearInfo info = newYear.info;
    if (n > info.length) {
        n -= info.length;
        ++year;
        info = hebrewYearInfo(year);
    }
    setYearMonths(info);
    std::int16_t month = 1;
    while (month < 13 && monthEntry(year, month).days < n) {
        n -= monthEntry(year, month).days;
        ++month;
    }
    date = HebrewDate{month, year, n};
}

HebrewDate commonToHebrew(std::string_view text) {
    HebrewDate date;
    commonToHebrew(text, date);
    return date;
}

std::string longHebrewDate(const HebrewDate& date) {
    return std::string(monthEntry(date.year, date.month).trimmedName()) + " " +
           std::to_string(date.day) + ", " + std::to_string(date.year);
}

bool isValidHebrewDate(const HebrewDate& date) {
    if (date.year < FirstHebrewYear || date.year > LastHebrewYear) return false;
    if (date.month < 1 || date.month > 12 + isLeapYear(date.year)) return false;
    setYearMonths(date.year);
    return date.day >= 1 && date.day <= monthEntry(date.year, date.month).days;
}

}  // namespace tavorin
