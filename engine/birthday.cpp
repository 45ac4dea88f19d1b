#include "engine/birthday.h"

#include <cstddef>

#include "engine/months.h"

namespace tavorin {

// A birthday is kept on the day of the birth in the month of the same
// name, except that a birth in Adar of a common year or in Adar II is kept
// in the last Adar of the year (Adar II of a leap year), that a birth in
// Adar I is kept in Adar of a common year and a 30 Adar I then on 1 Nisan,
// and that a 30 Heshvan or 30 Kislev in a year whose month is short moves
// to the 1st of the next month.
HebrewDate birthdayDate(const HebrewDate& birth, int year) {
    const bool leapBirth = isLeapYear(birth.year) != 0;
    const bool leapYear = isLeapYear(year) != 0;
    // The month as numbered in a common year: a leap year's Adar II to Elul
    // one lower, Adar II itself as Adar.
    int month = leapBirth && birth.month >= AdarII
                             ? (birth.month - 1)
                             : birth.month;
    HebrewDate date{month, birth.day, year};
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
                    int year) {
    if (occasion == Occasion::Yahrzeit) return customYahrzeitDates(custom, origin, year);
    KeptDates kept;
    kept.dates[kept.count++] = birthdayDate(origin, year);
    return kept;
}

std::vector<YahrzeitEntry> keptDateList(Occasion occasion, YahrzeitCustom custom,
                                        const HebrewDate& origin, int startCommonYear,
                                        int count) {
    std::vector<YahrzeitEntry> list;
    const ListYears years = listYears(origin.year, startCommonYear, count);
    if (years.last < years.first) return list;
    list.reserve(static_cast<std::size_t>(years.last - years.first + 1));
    for (int year = years.first; year <= years.last; ++year) {
        const KeptDates kept = keptDates(occasion, custom, origin, year);
        for (std::size_t i = 0; i < kept.count; ++i) list.push_back(keptEntry(kept.dates[i]));
    }
    return list;
}

}  // namespace tavorin
