#pragma once
// A date carried to another year, as the screens offer it when they step a
// year or take a typed one: always a day that the year has.

#include <cstdint>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"

namespace tavorin {

// The month and day of the date in the year; 02-29 becomes 02-28 in a
// common year. A month outside 1-12 becomes the nearer of them, a day the
// nearer of 1 and the month's last.
CommonDate commonDateInYear(const CommonDate& date, int year);

// The Hebrew date in the year with its month kept by name: Adar I and
// Adar II become Adar in a common year, Adar becomes Adar II (the month of
// Purim) in a leap year, and the months after them move by one. A day that
// the month lacks in that year becomes its last day. For a year outside
// 5660-5960 only the month is carried and the day kept to 1-30.
HebrewDate hebrewDateInYear(const HebrewDate& date, int year);

}  // namespace tavorin
