#pragma once
// Yahrzeit dates: the Hebrew date on which the anniversary of a death is kept
// in each year, including the years that lack the day or month of the death.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"

namespace tavorin {

// What the rules need to know about a death, worked out once from its date.
struct YahrzeitBasis {
    int deathDay = 1;        // 1 to 30
    int baseMonth = 1;       // 1 to 12, numbered as in a common year
    bool diedInAdarI = false;         // month 6 of a leap year
    bool heshvanLongAfter = false;    // 30 Heshvan, and Heshvan had 30 days the year after
    bool kislevLongAfter = false;     // 30 Kislev, and Kislev had 30 days the year after
    int deathYear = 0;       // the lists start in the year after it
    friend bool operator==(const YahrzeitBasis&, const YahrzeitBasis&) = default;
};

struct YahrzeitEntry {
    HebrewDate date;                  // observed, month in its year's numbering
    CommonDate common;                // the day it is kept on
    int commonYear = 0;      // the fields of common, for display
    std::string_view weekday;
    std::string_view monthName;
    int dayOfMonth = 0;
};

YahrzeitBasis makeYahrzeitBasis(const HebrewDate& death);

// The date on which the yahrzeit is kept in Hebrew year `year`.
HebrewDate observedDate(const YahrzeitBasis& basis, int year);

// The entry of a kept date: its common date and the fields shown with it.
YahrzeitEntry keptEntry(const HebrewDate& date);

// The Hebrew years a list of `count` years from startCommonYear covers when
// the event lies in originYear: from the year that begins in the autumn of
// the start year, or the first after the event, to at most LastHebrewYear.
// Empty (last < first) when none is left.
struct ListYears {
    int first = 0;
    int last = -1;
};
ListYears listYears(int originYear, int startCommonYear, int count);

// `count` years from the Hebrew year that begins in the autumn of
// startCommonYear, in order; the years up to the death's are left out (the
// list then starts at the first anniversary), and none past LastHebrewYear
// is listed, so a list can be shorter.
std::vector<YahrzeitEntry> yahrzeitList(const YahrzeitBasis& basis,
                                        int startCommonYear, int count);

}  // namespace tavorin
