#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "engine/common_date.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

TEST(DayNumberTest, KnownDaysBothWays) {
    struct Case { const char* text; DayNumber j; std::string_view weekday; Weekday w; };
    const Case cases[] = {
        {"01-01-2000", DayNumber{2451545}, "Shabbat", Weekday::Shabbat},
        {"09-05-1899", DayNumber{2414903}, "Tuesday", Weekday::Tuesday},
        {"01-01-1900", DayNumber{2415021}, "Monday", Weekday::Monday},
        {"12-31-2200", DayNumber{2524958}, "Wednesday", Weekday::Wednesday},
        {"02-29-2000", DayNumber{2451604}, "Tuesday", Weekday::Tuesday},
        {"01-02-2000", DayNumber{2451546}, "Sunday", Weekday::Sunday},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayNumber(c.text), c.j) << c.text;
        EXPECT_EQ(dateFromDayNumber(c.j), c.text);
        EXPECT_EQ(weekdayName(c.text), c.weekday) << c.text;
        EXPECT_EQ(weekdayOf(c.j), c.w) << c.text;
        EXPECT_EQ(weekdayName(c.w), c.weekday) << c.text;
        EXPECT_EQ(daysFromMonday(c.w), (c.j.value() % 7)) << c.text;
    }
    // Day number 0 is a Monday, and the days before it keep the week.
    EXPECT_EQ(weekdayOf(DayNumber{0}), Weekday::Monday);
    EXPECT_EQ(weekdayOf(DayNumber{-1}), Weekday::Sunday);
    EXPECT_EQ(weekdayOf(DayNumber{-2}), Weekday::Shabbat);
    EXPECT_EQ(weekdayName(DayNumber{-2}), "Shabbat");
}

// The two day counts do not mix, and a weekday is no number: neither takes
// a plain number or the other kind without a named step.
template <class A, class B>
concept Addable = requires(A a, B b) { a + b; };
template <class A, class B>
concept Comparable = requires(A a, B b) { a == b; };
static_assert(!Addable<DayNumber, DayNumber>);
static_assert(!Comparable<DayNumber, std::int32_t>);
static_assert(!std::is_convertible_v<std::int32_t, DayNumber> &&
              !std::is_convertible_v<DayNumber, std::int32_t>);
static_assert(!Comparable<Weekday, int> && !std::is_convertible_v<Weekday, int>);
// As cheap to pass as the number.
static_assert(sizeof(DayNumber) == sizeof(std::int32_t) &&
              std::is_trivially_copyable_v<DayNumber>);

TEST(ValidCommonDateTest, ExistingDatesInNormalFormOnly) {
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

TEST(MakeDateTextTest, PadsCutsAndDropsSigns) {
    EXPECT_EQ(makeDateText(9, 5, 1899), "09-05-1899");
    EXPECT_EQ(makeDateText(13, 9, 5750), "13-09-5750");   // a Hebrew date as text
    EXPECT_EQ(makeDateText(123, 5, 12345), "23-05-2345");
    EXPECT_EQ(makeDateText(-3, 0, 7), "03-00-0007");
}

TEST(FieldReaderTest, ReadsLeadingNumbersAndNeverOverflows) {
    EXPECT_EQ(monthOf("09-05-1899"), 9);
    EXPECT_EQ(dayOf("09-05-1899"), 5);
    EXPECT_EQ(yearOf("09-05-1899"), 1899);
    EXPECT_EQ(yearOf("09-05-1e99"), 32767);
    EXPECT_EQ(yearOf("09-05--9999999"), -32768);
    EXPECT_EQ(yearOf("09-05-- 12"), 0);       // a sign not followed by digits
    EXPECT_EQ(yearOf("09-05-  12x"), 12);
    EXPECT_EQ(monthOf("ab-cd-efgh"), 0);
    EXPECT_EQ(monthOf(""), 0);
    EXPECT_EQ(yearOf("09-0"), 0);
}

TEST(DateTextTest, NamesAndLongForm) {
    EXPECT_EQ(commonMonthName("01-01-1900"), "January");
    EXPECT_EQ(commonMonthName("09-05-1899"), "September");
    EXPECT_EQ(commonMonthName("12-25-1990"), "December");
    EXPECT_EQ(commonMonthName("13-01-1990"), "");
    EXPECT_EQ(longCommonDate("09-05-1899"), "September 5, 1899");
    EXPECT_EQ(longCommonDate("12-25-1990"), "December 25, 1990");
    EXPECT_EQ(longCommonDate("01-01-1900"), "January 1, 1900");
}

// Every day of the range: the text comes back, and consecutive day numbers
// give consecutive dates in calendar order.
TEST(DayNumberTest, EveryDayOfTheRangeRoundTrips) {
    const auto sortKey = [](const std::string& t) { return t.substr(6) + t.substr(0, 5); };
    const DayNumber first = dayNumber("01-01-1900");
    const DayNumber last = dayNumber("12-31-2200");
    std::string previous = dateFromDayNumber(first - 1);
    EXPECT_EQ(previous, "12-31-1899");
    for (DayNumber j = first; j <= last; ++j) {
        const std::string text = dateFromDayNumber(j);
        ASSERT_TRUE(isValidCommonDate(text)) << text;
        ASSERT_EQ(dayNumber(text), j) << text;
        ASSERT_LT(sortKey(previous), sortKey(text));
        previous = text;
    }
}

}  // namespace
}  // namespace tavorin
