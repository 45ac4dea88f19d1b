#pragma once
// Common (Gregorian) dates as the 10-character text "mm-dd-yyyy", their
// Julian Day Numbers, and the texts the screens show.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/calendar_tables.h"

namespace tavorin {

// "mm-dd-yyyy"; the same layout carries a Hebrew month number, day and year.
using CommonDateText = std::string;
using HebrewDateText = std::string;

// Field readers: the number that the characters begin with (leading blanks
// skipped, 0 when there is none), clamped to 16 bits so that a range test
// rejects anything larger.
std::int16_t monthOf(std::string_view text);   // characters 1-2
std::int16_t dayOf(std::string_view text);     // characters 4-5
std::int16_t yearOf(std::string_view text);    // characters 7 to the end

DayNumber dayNumber(std::string_view text);
CommonDateText dateFromDayNumber(DayNumber j);
// Zero-padded "mm-dd-yyyy"; signs are dropped and surplus leading digits cut.
std::string makeDateText(std::int16_t month, std::int16_t day, std::int16_t year);

// "Monday" ... "Sunday", Saturday written "Shabbat".
std::string_view weekdayName(std::string_view text);
// "January" ... "December", by the first two characters; empty otherwise.
std::string_view commonMonthName(std::string_view text);
// "September 5, 1899".
std::string longCommonDate(std::string_view text);
// The text names a real date written in the normal form.
bool isValidCommonDate(std::string_view text);

}  // namespace tavorin
