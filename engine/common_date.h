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
int monthOf(std::string_view text);   // characters 1-2
int dayOf(std::string_view text);     // characters 4-5
int yearOf(std::string_view text);    // characters 7 to the end

// The three fields of a common date.
struct CommonDate {
    int month = 1;
    int day = 1;
    int year = FirstCommonYear;
    friend bool operator==(const CommonDate&, const CommonDate&) = default;
};

// The fields as the three readers above give them; the usual text, ten
// characters with digits in place, is read digit by digit.
CommonDate commonDateOf(std::string_view text);

DayNumber dayNumber(const CommonDate& date);
CommonDate commonDateOf(DayNumber j);
// The same for a day known to lie in the year or the one after: quicker.
CommonDate commonDateOf(DayNumber j, int yearBefore);
DayNumber dayNumber(std::string_view text);
CommonDateText dateFromDayNumber(DayNumber j);
std::string makeDateText(const CommonDate& date);
// Days in the month (1 to 12) of the year.
int commonMonthLength(int month, int year);
// Zero-padded "mm-dd-yyyy"; signs are dropped and surplus leading digits cut.
std::string makeDateText(int month, int day, int year);

// "Monday" ... "Sunday", Saturday written "Shabbat".
std::string_view weekdayName(Weekday w);
std::string_view weekdayName(std::string_view text);
std::string_view weekdayName(DayNumber j);
// "January" ... "December", by the first two characters; empty otherwise.
std::string_view commonMonthName(std::string_view text);
std::string_view commonMonthName(int month);
// "September 5, 1899".
std::string longCommonDate(std::string_view text);
// The long form of either calendar's date: "<month> <day>, <year>"; and the
// same put behind the text already in out.
std::string longDate(std::string_view monthName, int day, int year);
void appendLongDate(std::string& out, std::string_view monthName, int day, int year);
// The same written at out, which has room for the name and
// LongDateDigitsRoom more characters; where it ends.
inline constexpr std::size_t LongDateDigitsRoom = 1 + 11 + 2 + 11;
char* putLongDate(char* out, std::string_view monthName, int day, int year);
void appendLongCommonDate(std::string& out, std::string_view text);
void appendLongCommonDate(std::string& out, const CommonDate& date);
// The text names a real date written in the normal form.
bool isValidCommonDate(std::string_view text);

}  // namespace tavorin
