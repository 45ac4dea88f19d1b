/*
 * Checks calendar dates held as text, month-day-year with zero padding, against day numbers,
 * weekday names, written-out dates and Hebrew dates. Tables of known answers cover single
 * conversions, and the closing test walks the range from 1900 to 2200 and ties the conversions
 * together by round trips. Malformed text is input here too: the field readers and the Hebrew
 * conversion must give a value for it. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/year_structure.h"
#include "tests/support/engine_printers.h"
#include "words/date_text.h"

namespace tavorin {
namespace {

// Rows can be checked against each other: 02-29-2000 is 59 days after 01-01-2000 (2451604 -
// 2451545), and 59 is eight weeks and 3 days, so Shabbat moves on to Tuesday.
TEST(DateTextTest, KnownDaysBothWays) {
    struct Case { const char* text; DayNumber j; std::string_view weekday; };
    const Case cases[] = {
        {"01-01-2000", DayNumber{2451545}, "Shabbat"},
        {"09-05-1899", DayNumber{2414903}, "Tuesday"},
        {"01-01-1900", DayNumber{2415021}, "Monday"},
        {"12-31-2200", DayNumber{2524958}, "Wednesday"},
        {"02-29-2000", DayNumber{2451604}, "Tuesday"},
        {"01-02-2000", DayNumber{2451546}, "Sunday"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayNumber(c.text), c.j) << c.text;
        EXPECT_EQ(dateFromDayNumber(c.j), c.text);
        EXPECT_EQ(weekdayName(c.text), c.weekday) << c.text;
    }
}

// A real day is not enough, since the text must also be the form the conversion gives back. 1900
// and 2100 divide by 100 but not by 400, so they have no February 29, while 2000 has one.
TEST(DateTextTest, ValidCommonDateInNormalFormOnly) {
    struct Case { const char* text; bool valid; };
    const Case cases[] = {
        {"02-29-1900", false},   // comes back as 03-01-1900
        {"02-29-2000", true},
        {"02-29-2100", false},
        {"02-30-1990", false},
        {"13-01-1990", false},
        {"00-10-1990", false},
        {"04-31-2000", false},
        {"12-31-2200", true},
        {"9-5-1899", false},     // not zero-padded
        {"", false},
        {"garbage!!!", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidCommonDate(c.text), c.valid) << c.text;
}

TEST(DateTextTest, MakeDateTextPadsCutsAndDropsSigns) {
    EXPECT_EQ(makeDateText(9, 5, 1899), "09-05-1899");
    EXPECT_EQ(makeDateText(13, 9, 5750), "13-09-5750");   // a Hebrew date as text
    // Fields too wide lose their leading digits, not their last: 123 becomes 23 and 12345 becomes
    // 2345.
    EXPECT_EQ(makeDateText(123, 5, 12345), "23-05-2345");
    EXPECT_EQ(makeDateText(-3, 0, 7), "03-00-0007");
}

TEST(DateTextTest, FieldReadersReadLeadingNumbersAndNeverOverflow) {
    EXPECT_EQ(monthOf("09-05-1899"), 9);
    EXPECT_EQ(dayOf("09-05-1899"), 5);
    EXPECT_EQ(yearOf("09-05-1899"), 1899);
    // The exponent counts as part of the number, and the huge result stops at the top of a signed
    // 16-bit value.
    EXPECT_EQ(yearOf("09-05-1e99"), 32767);
    // The year is read past four characters: the second dash is its sign, and -9999999 stops at
    // the lower bound.
    EXPECT_EQ(yearOf("09-05--9999999"), -32768);
    EXPECT_EQ(yearOf("09-05-- 12"), 0);       // a sign not followed by digits
    EXPECT_EQ(yearOf("09-05-  12x"), 12);
    EXPECT_EQ(monthOf("ab-cd-efgh"), 0);
    EXPECT_EQ(monthOf(""), 0);
    // Text that ends before the year begins reads as 0.
    EXPECT_EQ(yearOf("09-0"), 0);
    // The fields of a text without digits in place are the readers' own.
    EXPECT_EQ(commonDateOf("09-05-1899"), (CommonDate{9, 5, 1899}));
    EXPECT_EQ(commonDateOf(" 9- 5-1899"), (CommonDate{9, 5, 1899}));
    EXPECT_EQ(commonDateOf("09-05-1e99"), (CommonDate{9, 5, 32767}));
}

TEST(DateTextTest, NamesAndLongForms) {
    EXPECT_EQ(commonMonthName("01-01-1900"), "January");
    EXPECT_EQ(commonMonthName("09-05-1899"), "September");
    EXPECT_EQ(commonMonthName("12-25-1990"), "December");
    EXPECT_EQ(commonMonthName("13-01-1990"), "");
    EXPECT_EQ(longCommonDate("09-05-1899"), "September 5, 1899");
    EXPECT_EQ(longCommonDate("12-25-1990"), "December 25, 1990");
    EXPECT_EQ(longCommonDate("01-01-1900"), "January 1, 1900");
    EXPECT_EQ(longHebrewDate({1, 1, 5750}), "Tishri 1, 5750");
    // The name depends on the year as well as the month number: month 7 is Adar II in 5752, a leap
    // year, while month 6 in 5751 is plain Adar.
    EXPECT_EQ(longHebrewDate({7, 14, 5752}), "Adar II 14, 5752");
    EXPECT_EQ(longHebrewDate({4, 10, 5750}), "Tevet 10, 5750");
    EXPECT_EQ(longHebrewDate({6, 14, 5751}), "Adar 14, 5751");
    // A name longer than the room kept for it inline is written whole.
    const std::string name(40, 'x');
    EXPECT_EQ(longDate(name, 5, 1899), name + " 5, 1899");
    std::string out = "on ";
    appendLongCommonDate(out, CommonDate{12, 31, 2200});
    EXPECT_EQ(out, "on December 31, 2200");
}

// The text forms of the conversions give what the fields give, and any text
// an answer inside the range.
TEST(DateTextTest, ConversionsWithText) {
    // This is the day 09-05-1899, so text below the range lands there and not on 01-01-1900.
    const HebrewDate firstDay{1, 1, 5660};
    const HebrewDate lastDay{12, 29, LastConvertibleYear};
    struct Case { const char* text; HebrewDate date; };
    const Case cases[] = {
        {"01-01-1900", {5, 1, 5660}},
        {"03-19-1992", {7, 14, 5752}},
        {"12-31-2200", {4, 24, 5961}},
        {"99-99-9999", lastDay},
        {"00-00-0000", firstDay},
        {"", firstDay},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commonToHebrew(c.text), c.date) << c.text;
        HebrewDate date;
        commonToHebrew(c.text, date);
        EXPECT_EQ(date, c.date) << c.text;
    }
    EXPECT_EQ(hebrewToCommon({1, 1, 5660}), "09-05-1899");
    EXPECT_EQ(hebrewToCommon({7, 14, 5752}), "03-19-1992");
    EXPECT_EQ(hebrewToCommon({1, 1, 5750}), "09-30-1989");
}

// Every day of the range: the text comes back, and consecutive day numbers
// give consecutive dates in calendar order.
TEST(DateTextTest, EveryDayOfTheRangeRoundTrips) {
    // Moves the year to the front so that plain string comparison follows the calendar: 12-31-1899
    // becomes 189912-31, which sorts before 190001-01.
    const auto sortKey = [](const std::string& t) { return t.substr(6) + t.substr(0, 5); };
    const DayNumber first = dayNumber("01-01-1900");
    const DayNumber last = dayNumber("12-31-2200");
    std::string previous = dateFromDayNumber(first - 1);
    EXPECT_EQ(previous, "12-31-1899");
    // Covers 109938 days, 2415021 to 2524958, so the checks are ASSERTs that stop at the first bad
    // day.
    for (DayNumber j = first; j <= last; ++j) {
        const std::string text = dateFromDayNumber(j);
        ASSERT_TRUE(isValidCommonDate(text)) << text;
        ASSERT_EQ(dayNumber(text), j) << text;
        const HebrewDate h = commonToHebrew(text);
        ASSERT_EQ(h, commonToHebrew(commonDateOf(j))) << text;
        ASSERT_EQ(hebrewToCommon(h), text) << text;
        ASSERT_LT(sortKey(previous), sortKey(text));
        previous = text;
    }
}

}  // namespace
}  // namespace tavorin
