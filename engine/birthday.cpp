#include "engine/birthday.h"

#include <cstddef>

#include "engine/months.h"

namespace tavorin {

namespace {

constexpr std::int16_t Heshvan = HeshvanNumber;
constexpr std::int16_t Kislev = KislevNumber;
constexpr std::int16_t Tevet = 4;
constexpr std::int16_t AdarI = 6;    // Adar in a common year
constexpr std::int16_t AdarII = 7;   // Nisan in a common year

}  // namespace

// A birthday is kept on the day of the birth in the month of the same
// name, except that a birth in Adar of a common year or in Adar II is kept
// in the last Adar of the year (Adar II of a leap year), that a birth in
// Adar I is kept in Adar of a common year and a 30 Adar I then on 1 Nisan,
// and that a 30 Heshvan or 30 Kislev in a year whose month is short moves
// to the 1st of the next month.
HebrewDate birthdayDate(const HebrewDate& birth, std::int16_t year) {
    const bool leapBirth = isLeapYear(birth.year) != 0;
    const bool leapYear = isLeapYear(year) != 0;
    // The month as numbered in a common year: a leap year's Adar II to Elul
    // one lower, Adar II itself as Adar.
    std::int16_t month = leapBirth && birth.month >= AdarII
                             ? static_cast<std::int16_t>(birth.month - 1)
                             : birth.month;
    HebrewDate date{month, year, birth.day};
    const bool inAdarI = leapBirth && birth.month == AdarI;
    if (month == AdarI) {
        // Adar of a common year or Adar II: the last Adar of the year.
        // Adar I: Adar I of a leap year, Adar of a common one.
        if (!inAdarI && leapYear) date.month = AdarII;
        // 30 Adar I in a common year, whose Adar has 29 days: 1 Nisan.
        if (inAdarI && !leapYear && birth.day == 30) {
            date.month = AdarII;
            date.day = 1;
        }
        return date;
    }
    // A 30th of Heshvan or Kislev in a year whose month is short: the 1st
    // of the next month.
    if (date.day == 30 && (month == Heshvan || month == Kislev) &&
        monthLength(year, month) == 29) {
        date.month = month == Heshvan ? Kislev : Tevet;
        date.day = 1;
    }
    // Back to the year's own numbering: a leap year's Nisan to Elul one higher.
    if (leapYear && date.month > AdarI) ++date.month;
    return date;
}

KeptDates keptDates(Occasion occasion, YahrzeitCustom custom, const HebrewDate& origin,
                    std::int16_t year) {
    if (occasion == Occasion::Yahrzeit) return customYahrzeitDates(custom, origin, year);
    KeptDates kept;
    kept.dates[kept.count++] = birthdayDate(origin, year);
    return kept;
}

std::vector<YahrzeitEntry> keptDateList(Occasion occasion, YahrzeitCustom custom,
                                        const HebrewDate& origin, std::int16_t startCommonYear,
                                        std::int16_t count) {
    std::vector<YahrzeitEntry> list;
    const ListYears years = listYears(origin.year, startCommonYear, count);
    if (years.last < years.first) return list;
    list.reserve(static_cast<std::size_t>(years.last - years.first + 1));
    for (int year = years.first; year <= years.last; ++year) {
        const KeptDates kept = keptDates(occasion, custom, origin, static_cast<std::int16_t>(year));
        for (std::size_t i = 0; i < kept.count; ++i) list.push_back(keptEntry(kept.dates[i]));
    }
    return list;
}

}  // namespace tavorin
