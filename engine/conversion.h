#pragma once
// Conversion between the calendars. Both directions meet in EpochDays, the
// count of days since 1 Tishri 5660.

#include <string>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"

namespace tavorin {

// Correct for 01-01-1900 to 12-31-2200 (1 Shevat 5660 to 24 Tevet 5961).
void commonToHebrew(std::string_view text, HebrewDate& date);
HebrewDate commonToHebrew(std::string_view text);

// For Hebrew years 5660 to 5961. Both set the month table for the year.
EpochDays epochDaysOf(const HebrewDate& date);
CommonDateText hebrewToCommon(const HebrewDate& date);

// "Tishri 1, 5750", "Adar II 14, 5752".
std::string longHebrewDate(const HebrewDate& date);

// The year lies in 5660-5960, the month in that year's months and the day in
// that month's length.
bool isValidHebrewDate(const HebrewDate& date);

}  // namespace tavorin
