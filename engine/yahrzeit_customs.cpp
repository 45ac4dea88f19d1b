#include "engine/yahrzeit_customs.h"

#include "engine/months.h"

namespace tavorin {

namespace {

// The day of the death in the year, in the month of the same place: a leap
// year's Adar II to Elul taken as a common year's Adar to Elul, Adar as
// Adar I of a leap year.
HebrewDate sameMonth(const HebrewDate& death, int year) {
    int month = death.month;
    if (isLeapYear(death.year) && month >= AdarII) --month;
    if (isLeapYear(year) && month > AdarI) ++month;
    return {month, death.day, year};
}

// The last Adar of the year: Adar II of a leap year, Adar of a common one.
int lastAdar(int year) { return isLeapYear(year) ? AdarII : AdarI; }

// A yahrzeit is kept on the day of the death in the month of the same
// place, except that a 30 Heshvan or 30 Kislev whose first anniversary
// fell on the 29th is kept on the month's last day, that an Adar II death
// is kept in the last Adar of the year, that a 30 Adar I death falls on
// 30 Shevat of a common year, and that any other 30 Heshvan or 30 Kislev
// in a year whose month is short moves to the 1st of the next month.
HebrewDate hebcalDate(const HebrewDate& death, int year) {
    const bool leapDeath = isLeapYear(death.year) != 0;
    const auto yearAfter = (death.year + 1);
    HebrewDate date = sameMonth(death, year);
    // A 30 Heshvan or 30 Kislev whose month was short the year after: the
    // month's last day, every year.
    if (death.day == 30 && (death.month == Heshvan || death.month == Kislev) &&
        monthLength(yearAfter, death.month) == 29) {
        date.day = monthLength(year, date.month);
        return date;
    }
    // An Adar II death: the same day of the last Adar.
    if (leapDeath && death.month == AdarII) date.month = lastAdar(year);
    // 30 Adar I in a common year, whose Adar has 29 days: 30 Shevat.
    if (leapDeath && death.month == AdarI && death.day == 30 && !isLeapYear(year)) {
        date.month = Shevat;
    }
    // A 30th of Heshvan or Kislev in a year whose month is short: the 1st
    // of the next month.
    if (date.day == 30 && (date.month == Heshvan || date.month == Kislev) &&
        monthLength(year, date.month) == 29) {
        date.month = date.month == Heshvan ? Kislev : Tevet;
        date.day = 1;
    }
    return date;
}

}  // namespace

KeptDates customYahrzeitDates(YahrzeitCustom custom, const HebrewDate& death,
                              int year) {
    KeptDates kept;
    if (custom == YahrzeitCustom::Default) {
        kept.dates[kept.count++] = observedDate(makeYahrzeitBasis(death), year);
        return kept;
    }
    kept.dates[kept.count++] = hebcalDate(death, year);
    // Both Adars: a death in Adar of a common year is kept again in Adar II
    // of a leap year.
    if (custom == YahrzeitCustom::BothAdars && !isLeapYear(death.year) &&
        death.month == AdarI && isLeapYear(year)) {
        kept.dates[kept.count++] = {AdarII, death.day, year};
    }
    return kept;
}

}  // namespace tavorin
