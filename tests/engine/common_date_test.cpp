#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "engine/common_date.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

TEST(DayNumberTest, KnownDaysBothWays) {
    struct Case { CommonDate date; DayNumber j; std::string_view weekday; Weekday w; };
    const Case cases[] = {
        {{1, 1, 2000}, DayNumber{2451545}, "Shabbat", Weekday::Shabbat},
        {{9, 5, 1899}, DayNumber{2414903}, "Tuesday", Weekday::Tuesday},
        {{1, 1, 1900}, DayNumber{2415021}, "Monday", Weekday::Monday},
        {{12, 31, 2200}, DayNumber{2524958}, "Wednesday", Weekday::Wednesday},
        {{2, 29, 2000}, DayNumber{2451604}, "Tuesday", Weekday::Tuesday},
        {{1, 2, 2000}, DayNumber{2451546}, "Sunday", Weekday::Sunday},
    };
    for (const auto& c : cases) {
        const int where = c.j.value();
        EXPECT_EQ(dayNumber(c.date), c.j) << where;
        EXPECT_EQ(commonDateOf(c.j), c.date) << where;
        EXPECT_EQ(commonDateOf(c.j, c.date.year - 1), c.date) << where;
        EXPECT_EQ(commonDateOf(c.j, c.date.year), c.date) << where;
        EXPECT_EQ(weekdayName(c.j), c.weekday) << where;
        EXPECT_EQ(weekdayOf(c.j), c.w) << where;
        EXPECT_EQ(weekdayName(c.w), c.weekday) << where;
        EXPECT_EQ(daysFromMonday(c.w), (c.j.value() % 7)) << where;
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

TEST(CommonDateTest, MonthNamesAndLengths) {
    EXPECT_EQ(commonMonthName(1), "January");
    EXPECT_EQ(commonMonthName(9), "September");
    EXPECT_EQ(commonMonthName(12), "December");
    EXPECT_EQ(commonMonthName(0), "");
    EXPECT_EQ(commonMonthName(13), "");
    struct Case { int month; int year; int days; };
    const Case cases[] = {
        {2, 1900, 28}, {2, 2000, 29}, {2, 2100, 28}, {2, 1996, 29},
        {1, 1990, 31}, {4, 1990, 30}, {12, 2200, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commonMonthLength(c.month, c.year), c.days) << c.month << "/" << c.year;
    }
}

// Every day of the range: the fields come back, and consecutive day numbers
// give consecutive dates in calendar order, each a day its month has.
TEST(DayNumberTest, EveryDayOfTheRangeRoundTrips) {
    const auto key = [](const CommonDate& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    const DayNumber first = dayNumber(CommonDate{1, 1, 1900});
    const DayNumber last = dayNumber(CommonDate{12, 31, 2200});
    CommonDate previous = commonDateOf(first - 1);
    EXPECT_EQ(previous, (CommonDate{12, 31, 1899}));
    for (DayNumber j = first; j <= last; ++j) {
        const CommonDate date = commonDateOf(j);
        ASSERT_GE(date.month, 1);
        ASSERT_LE(date.month, 12);
        ASSERT_GE(date.day, 1);
        ASSERT_LE(date.day, commonMonthLength(date.month, date.year)) << j.value();
        ASSERT_EQ(dayNumber(date), j) << j.value();
        ASSERT_EQ(commonDateOf(j, date.year - 1), date) << j.value();
        ASSERT_LT(key(previous), key(date));
        previous = date;
    }
}

}  // namespace
}  // namespace tavorin
