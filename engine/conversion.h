#pragma once
// Conversion between the calendars. Both directions meet in the count of
// days since 1 Tishri 5660 (epochDaysOf).

#include <cstdint>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"

namespace tavorin {

// The range of the conversions: 1 Tishri 5660 (09-05-1899) to the end of
// Hebrew year 5962 (LastConvertibleYear), which holds 01-01-1900 to
// 12-31-2200. Any input gives an answer inside it: a day outside converts as
// the nearer end of the range, a Hebrew year outside as the nearer of 5660
// and 5962, a month as the nearer
// of 1 and the year's last, a day as the nearer of 1 and 30.

HebrewDate commonToHebrew(const CommonDate& date);
HebrewDate hebrewDateOf(DayNumber j);
// Days since 1 Tishri 5660, which is day 0.
std::int32_t epochDaysOf(const HebrewDate& date);
DayNumber dayNumberOf(const HebrewDate& date);
CommonDate hebrewToCommonDate(const HebrewDate& date);

// The year lies in 5660-5960, the month in that year's months and the day in
// that month's length.
bool isValidHebrewDate(const HebrewDate& date);

}  // namespace tavorin
