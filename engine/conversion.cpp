#include "engine/conversion.h"

#include <algorithm>

#include "engine/year_structure.h"

namespace tavorin {

namespace {

const MonthEntry& monthEntry(std::int16_t year, std::int16_t month) {
    return calendarTables().monthTable[isLeapYear(year)][month];
}

// The last day a conversion reaches: the end of LastConvertibleYear.
EpochDays lastConvertibleDay() { return newYearDay(LastTableYear) - 1; }

struct YearShape {
    EpochDays start = 0;        // 1 Tishri
    std::int16_t kind = 0;      // 1 for a leap year
    std::int16_t lengthClass = 0;
};

YearShape shapeOf(std::int16_t year) {
    const EpochDays start = newYearDay(year);
    const EpochDays length = newYearDay(static_cast<std::int16_t>(year + 1)) - start;
    const std::int16_t kind = isLeapYear(year);
    return {start, kind, static_cast<std::int16_t>(length - (kind != 0 ? 383 : 353))};
}

// `guess` is the year itself or the one before: a common year's days lie in
// the Hebrew year that ends in its autumn or the next. Days outside the
// range give its nearer end.
HebrewDate hebrewDateOfEpochDays(EpochDays days, std::int16_t guess) {
    days = std::clamp(days, EpochDays{0}, lastConvertibleDay());
    auto year = std::clamp(guess, FirstHebrewYear, LastConvertibleYear);
    while (year > FirstHebrewYear && newYearDay(year) > days) --year;
    while (newYearDay(static_cast<std::int16_t>(year + 1)) <= days) ++year;
    const YearShape shape = shapeOf(year);
    const CalendarTables& t = calendarTables();
    const auto n = static_cast<std::size_t>(days - shape.start);   // [0, 384]
    const std::int16_t month = t.dayMonths[shape.kind][shape.lengthClass][n];
    const std::int32_t day =
        static_cast<std::int32_t>(n) - t.monthStarts[shape.kind][shape.lengthClass][month] + 1;
    return HebrewDate{month, year, day};
}

}  // namespace

EpochDays epochDaysOfDate(const HebrewDate& date) {
    const auto year = std::clamp(date.year, FirstHebrewYear,
                                 LastConvertibleYear);
    const YearShape shape = shapeOf(year);
    const auto month = std::clamp(date.month, std::int16_t{1},
                                  static_cast<std::int16_t>(12 + shape.kind));
    const std::int32_t day = std::clamp(date.day, std::int32_t{1}, std::int32_t{30});
    return shape.start + calendarTables().monthStarts[shape.kind][shape.lengthClass][month] +
           day - 1;
}

EpochDays epochDaysOf(const HebrewDate& date) {
    setYearMonths(date.year);
    return epochDaysOfDate(date);
}

CommonDate hebrewToCommonDate(const HebrewDate& date) {
    return commonDateOf(epochDaysOfDate(date) + EpochDayNumber);
}

CommonDateText hebrewToCommon(const HebrewDate& date) {
    return dateFromDayNumber(epochDaysOf(date) + EpochDayNumber);
}

HebrewDate hebrewDateOf(DayNumber j) {
    // Clamped before the subtraction, which could overflow.
    const EpochDays days =
        std::clamp(j, EpochDayNumber, EpochDayNumber + lastConvertibleDay()) - EpochDayNumber;
    // About 365.25 days a year; the search steps over the rest.
    const auto guess = static_cast<std::int16_t>(
        FirstHebrewYear + days / 366);
    return hebrewDateOfEpochDays(days, guess);
}

HebrewDate commonToHebrew(const CommonDate& date) {
    const auto guess = static_cast<std::int16_t>(
        std::clamp(date.year, FirstCommonYear, LastCommonYear) + HebrewYearOffset);
    return hebrewDateOfEpochDays(dayNumber(date) - EpochDayNumber, guess);
}

void commonToHebrew(std::string_view text, HebrewDate& date) {
    date = commonToHebrew(commonDateOf(text));
    setYearMonths(date.year);
}

HebrewDate commonToHebrew(std::string_view text) {
    HebrewDate date;
    commonToHebrew(text, date);
    return date;
}

std::string longHebrewDate(const HebrewDate& date) {
    const auto month = std::clamp(date.month, std::int16_t{0}, std::int16_t{13});
    return std::string(monthEntry(date.year, month).trimmedName()) + " " +
           std::to_string(date.day) + ", " + std::to_string(date.year);
}

bool isValidHebrewDate(const HebrewDate& date) {
    if (date.year < FirstHebrewYear || date.year > LastHebrewYear) return false;
    if (date.month < 1 || date.month > 12 + isLeapYear(date.year)) return false;
    setYearMonths(date.year);
    return date.day >= 1 && date.day <= monthEntry(date.year, date.month).days;
}

}  // namespace tavorin
