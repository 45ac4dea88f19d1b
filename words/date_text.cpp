/*
 * Reads month, day and year from fixed positions in date text, writes numbers back to those
 * positions and builds the long forms. Text coming in becomes a CommonDate through commonDateOf,
 * and the calendar work then goes to overloads of the same names that take fields, chosen by
 * argument type. Day numbers return to text through makeDateText. The long dates of both calendars
 * end in appendLongDate, which has putLongDate fill a stack buffer. Nothing is kept between calls.
 */
#include "words/date_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/months.h"
#include "words/number_text.h"

namespace tavorin {

namespace {

std::string_view field(std::string_view text, std::size_t pos, std::size_t count) {
    // substr throws when pos lies beyond the end, so text that stops early gives an empty field
    // here and reads as 0.
    return pos < text.size() ? text.substr(pos, count) : std::string_view{};
}

// The last `width` decimal digits of the number, zero-padded, sign dropped.
void putDigits(char* out, int value, int width) {
    value = std::abs(value);
    // Filled from the right: 12345 in width 4 leaves "2345", and 7 in width 2 leaves "07".
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Plain comparison, because std::isdigit is undefined for a negative char and depends on the
// locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int monthOf(std::string_view text) { return readClampedNumber(field(text, 0, 2)); }
int dayOf(std::string_view text) { return readClampedNumber(field(text, 3, 2)); }
int yearOf(std::string_view text) {
    return readClampedNumber(field(text, 6, std::string_view::npos));
}

CommonDate commonDateOf(std::string_view text) {
    // The characters at positions 2 and 5 are not looked at, so "12/25/1990" takes this path too
    // and gives 12, 25, 1990. No range is tested: "99" passes as a month.
    if (text.size() == 10) {
        const auto digit = [&](std::size_t i) { return text[i] - '0'; };
        bool digits = true;
        for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) digits = digits && isDigit(text[i]);
        if (digits) {
            return {digit(0) * 10 + digit(1), digit(3) * 10 + digit(4),
                    digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9)};
        }
    }
    // Blank-padded fields and years of other lengths come here: " 1- 5-1990" gives 1, 5, 1990.
    return {monthOf(text), dayOf(text), yearOf(text)};
}

DayNumber dayNumber(std::string_view text) { return dayNumber(commonDateOf(text)); }

CommonDateText dateFromDayNumber(DayNumber j) { return makeDateText(commonDateOf(j)); }

std::string makeDateText(const CommonDate& date) {
    return makeDateText(date.month, date.day, date.year);
}

std::string makeDateText(int month, int day, int year) {
    // The hyphens come from this pattern; the three calls overwrite just the letters, at 0, 3 and
    // 6, so the result has ten characters whatever the numbers are.
    std::string text = "mm-dd-yyyy";
    putDigits(text.data(), month, 2);
    putDigits(text.data() + 3, day, 2);
    putDigits(text.data() + 6, year, 4);
    return text;
}

std::string_view weekdayName(std::string_view text) { return weekdayName(dayNumber(text)); }

std::string_view commonMonthName(std::string_view text) {
    // Exactly "01" to "12".
    if (text.size() < 2 || !isDigit(text[0]) || !isDigit(text[1])) return {};
    // Stricter than monthOf, which accepts a leading blank: " 1" is month 1 there but has no name
    // here.
    return commonMonthName((text[0] - '0') * 10 + (text[1] - '0'));
}

std::string longCommonDate(std::string_view text) {
    std::string out;
    appendLongCommonDate(out, text);
    return out;
}

void appendLongCommonDate(std::string& out, std::string_view text) {
    const CommonDate date = commonDateOf(text);
    appendLongDate(out, commonMonthName(text), date.day, date.year);
}

void appendLongCommonDate(std::string& out, const CommonDate& date) {
    appendLongDate(out, commonMonthName(date.month), date.day, date.year);
}

std::string longDate(std::string_view monthName, int day, int year) {
    std::string out;
    appendLongDate(out, monthName, day, year);
    return out;
}

// Without a formatting pass, in two appends: lists and the command line
// write many of them.
namespace {

// A short text such as a month's name copied in two overlapping pieces of
// fixed size, not by a library call: the bulk conversion copies millions.
char* putShortText(char* out, std::string_view text) {
    const std::size_t n = text.size();
    const char* from = text.data();
    // For nine bytes, as in "September", bytes 0-7 are copied and then bytes 1-8; the shared ones
    // are written twice with the same values. Both pieces stay inside the n bytes, so nothing
    // beyond the name is read or written.
    if (n >= 8 && n <= 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else if (n > 16) {
        // Reached from a direct call of putLongDate; appendLongDate passes at most 16 bytes.
        std::memcpy(out, from, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = from[i];
    }
    return out + n;
}

}  // namespace

char* putLongDate(char* out, std::string_view monthName, int day, int year) {
    // Eleven characters hold any 32-bit int, so the error code of to_chars is not looked at. A
    // wider number would need this and LongDateDigitsRoom raised together.
    constexpr std::ptrdiff_t IntDigits = 11;   // "-2147483648"
    out = putShortText(out, monthName);
    *out++ = ' ';
    out = std::to_chars(out, out + IntDigits, day).ptr;
    *out++ = ',';
    *out++ = ' ';
    return std::to_chars(out, out + IntDigits, year).ptr;
}

void appendLongDate(std::string& out, std::string_view monthName, int day, int year) {
    // The month's name goes into the same text when it fits, so that the
    // whole date is one append: the bulk conversion makes millions of them.
    constexpr std::size_t NameRoom = 16;
    // The limit is in bytes, not letters. A longer name goes to out first, and the empty name left
    // behind makes putLongDate begin with the blank, so the text comes out the same.
    if (monthName.size() > NameRoom) {
        out.append(monthName);
        monthName = {};
    }
    char text[NameRoom + LongDateDigitsRoom];
    // The length is taken from the returned end, since putLongDate writes no terminating null.
    out.append(text, static_cast<std::size_t>(putLongDate(text, monthName, day, year) - text));
}

bool isValidCommonDate(std::string_view text) {
    // A round trip: the text must equal what its own day number is written as. "12/25/1990" reads
    // well but fails, because the rebuilt text has hyphens; a five-digit year fails because the
    // rebuilt text has ten characters.
    return dateFromDayNumber(dayNumber(text)) == text;
}

void commonToHebrew(std::string_view text, HebrewDate& date) {
    date = commonToHebrew(commonDateOf(text));
}

HebrewDate commonToHebrew(std::string_view text) { return commonToHebrew(commonDateOf(text)); }

CommonDateText hebrewToCommon(const HebrewDate& date) {
    return dateFromDayNumber(dayNumberOf(date));
}

std::string longHebrewDate(const HebrewDate& date) {
    std::string out;
    appendLongHebrewDate(out, date);
    return out;
}

void appendLongHebrewDate(std::string& out, const HebrewDate& date) {
    // The year goes with the month because the same number names different months in common and
    // leap years.
    appendLongDate(out, trimmedMonthName(date.year, date.month), date.day, date.year);
}

}  // namespace tavorin
