#include "engine/yahrzeit.h"

#include <algorithm>
#include <cstddef>

#include "engine/conversion.h"
#include "engine/months.h"
#include "engine/year_structure.h"

namespace tavorin {

YahrzeitBasis makeYahrzeitBasis(const HebrewDate& death) {
    const int leap = isLeapYear(death.year);
    const auto yearAfter = (death.year + 1);
    const bool onThirtieth = death.day == 30;
    YahrzeitBasis basis;
    basis.deathYear = death.year;
    basis.deathDay = death.day;
    basis.diedInAdarI = death.month == Adar && leap;
    // Both flags look at the year after the death, whatever kind of year it is.
    const auto longAfter = [&](int month) {
        return death.month == month && onThirtieth && monthLength(yearAfter, month) == 30;
    };
    basis.heshvanLongAfter = longAfter(Heshvan);
    basis.kislevLongAfter = longAfter(Kislev);
    // Adar II to Elul of a leap year carry the numbers of a common year.
    basis.baseMonth = (leap && death.month > Adar ? death.month - 1
                                                                          : death.month);
    return basis;
}

// The yahrzeit is kept on the day and month of the death, except that a 30th
// of Heshvan or Kislev in a year whose month is short falls on the 29th if
// that month was short the year after the death and on the 1st of the next
// month if it was long, that 30 Adar I falls on 29 Adar in a common year, and
// that any death in Adar, Adar I or Adar II is kept in Adar I of a leap year.
HebrewDate observedDate(const YahrzeitBasis& basis, int year) {
    HebrewDate date{basis.baseMonth, basis.deathDay, year};
    // A 30th of Heshvan or Kislev in a year whose month is short: the 29th if
    // the month was short the year after the death, else the 1st of the next
    // month. Only a death in that month: 1 Kislev from a 30th of Heshvan stays.
    const auto shortThirtieth = [&](int month, bool longAfter) {
        if (basis.baseMonth != month || basis.deathDay != 30 || monthLength(year, month) != 29) {
            return;
        }
        if (longAfter) {
            date.month = month + 1;
            date.day = 1;
        } else {
            date.day = 29;
        }
    };
    shortThirtieth(Heshvan, basis.heshvanLongAfter);
    shortThirtieth(Kislev, basis.kislevLongAfter);
    // 30 Adar I in a common year, whose Adar has 29 days: the 29th.
    if (date.month == Adar && basis.diedInAdarI && !isLeapYear(year) && date.day == 30) {
        date.day = 29;
    }
    // Back to the year's own numbering: a leap year's Adar II to Elul are one
    // higher, and Adar stays month 6, Adar I.
    if (isLeapYear(year) && date.month > Adar) ++date.month;
    return date;
}

YahrzeitEntry keptEntry(const HebrewDate& date) {
    YahrzeitEntry entry;
    entry.date = date;
    const DayNumber j = dayNumberOf(date);
    entry.common = commonDateOf(j);
    entry.commonYear = entry.common.year;
    entry.weekday = weekdayName(j);
    entry.monthName = commonMonthName(entry.common.month);
    entry.dayOfMonth = entry.common.day;
    return entry;
}

ListYears listYears(int originYear, int startCommonYear, int count) {
    // The Hebrew year that begins in the autumn of the start year, or the
    // first one after the event.
    const int first = std::max(toHebrewYear(startCommonYear) + 1, originYear + 1);
    return {first, std::min(first + count - 1, int{LastHebrewYear})};
}

std::vector<YahrzeitEntry> yahrzeitList(const YahrzeitBasis& basis,
                                        int startCommonYear, int count) {
    std::vector<YahrzeitEntry> list;
    const ListYears years = listYears(basis.deathYear, startCommonYear, count);
    if (years.last < years.first) return list;
    list.reserve(static_cast<std::size_t>(years.last - years.first + 1));
    for (int year = years.first; year <= years.last; ++year) {
        list.push_back(keptEntry(observedDate(basis, year)));
    }
    return list;
}

}  // namespace tavorin
