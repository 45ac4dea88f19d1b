#pragma once
// Dates as text: the 10-character "mm-dd-yyyy" the screens and the command
// line carry, its readers and makers, and the long forms shown to the user.
// The rules behind them work on fields, in the engine.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"
#include "engine/conversion.h"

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

// The fields as the three readers above give them; the usual text, ten
// characters with digits in place, is read digit by digit.
CommonDate commonDateOf(std::string_view text);
DayNumber dayNumber(std::string_view text);
CommonDateText dateFromDayNumber(DayNumber j);
std::string makeDateText(const CommonDate& date);
// Zero-padded "mm-dd-yyyy"; signs are dropped and surplus leading digits cut.
std::string makeDateText(int month, int day, int year);

// The weekday of the date the text names.
std::string_view weekdayName(std::string_view text);
// "January" ... "December", by the first two characters; empty otherwise.
std::string_view commonMonthName(std::string_view text);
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

// The conversions with a common date as text, in or out; the same answers
// as the fields give.
void commonToHebrew(std::string_view text, HebrewDate& date);
HebrewDate commonToHebrew(std::string_view text);
CommonDateText hebrewToCommon(const HebrewDate& date);

// "Tishri 1, 5750", "Adar II 14, 5752".
std::string longHebrewDate(const HebrewDate& date);
void appendLongHebrewDate(std::string& out, const HebrewDate& date);

}  // namespace tavorin
