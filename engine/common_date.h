#pragma once
// Common (Gregorian) dates as fields, their Julian Day Numbers, and the
// names of their weekdays and months.

#include <cstdint>
#include <string_view>

#include "engine/calendar_tables.h"

namespace tavorin {

// The three fields of a common date.
struct CommonDate {
    int month = 1;
    int day = 1;
    int year = FirstCommonYear;
    friend bool operator==(const CommonDate&, const CommonDate&) = default;
};

DayNumber dayNumber(const CommonDate& date);
CommonDate commonDateOf(DayNumber j);
// The same for a day known to lie in the year or the one after: quicker.
CommonDate commonDateOf(DayNumber j, int yearBefore);
// Days in the month (1 to 12) of the year.
int commonMonthLength(int month, int year);

// "Monday" ... "Sunday", Saturday written "Shabbat".
std::string_view weekdayName(Weekday w);
std::string_view weekdayName(DayNumber j);
// "January" ... "December"; empty for a month outside 1 to 12.
std::string_view commonMonthName(int month);

}  // namespace tavorin
