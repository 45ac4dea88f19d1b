/*
 * Checks the conversion between common and Hebrew dates in both directions, with the day count
 * from 1 Tishri 5660 as the middle step. Known pairs come first, then which Hebrew dates count as
 * valid, then what out-of-range input turns into. The last test derives each year's start and
 * length from its molad and compares them with the stored table the conversions rest on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/conversion.h"
#include "engine/year_structure.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

TEST(ConversionTest, CommonToHebrewCases) {
    struct Case { CommonDate common; HebrewDate date; };
    // Both date types list month, day, year, and Hebrew months count from Tishri = 1. From New
    // Year to 31 December the Hebrew year is the common one + 3761, before that + 3760: 9/30/1989
    // falls in 5750, 3/19/1992 in 5752.
    const Case cases[] = {
        {{1, 1, 1900}, {5, 1, 5660}},    // 1 Shevat 5660
        {{9, 4, 1900}, {13, 10, 5660}},  // 10 Elul of a leap year
        {{9, 30, 1989}, {1, 1, 5750}},   // the year after 1989 + 3760
        {{12, 31, 2200}, {4, 24, 5961}},
        {{3, 19, 1992}, {7, 14, 5752}},  // Adar II
        {{10, 1, 2046}, {1, 1, 5807}},   // ICU 72 puts this a day later
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commonToHebrew(c.common), c.date) << c.common;
        EXPECT_EQ(hebrewToCommonDate(c.date), c.common) << c.common;
    }
}

TEST(ConversionTest, EpochDaysAndHebrewToCommon) {
    EXPECT_EQ(epochDaysOf({1, 1, 5660}), 0);
    EXPECT_EQ(epochDaysOf({1, 1, 5670}), 3663);
    EXPECT_EQ(epochDaysOf({1, 1, 5960}), 109589);
    EXPECT_EQ(dayNumberOf({1, 1, 5660}), EpochDayNumber);
    EXPECT_EQ(dayNumberOf({1, 1, 5660}), DayNumber{2414903});
    EXPECT_EQ(hebrewToCommonDate({1, 1, 5660}), (CommonDate{9, 5, 1899}));
    EXPECT_EQ(hebrewToCommonDate({7, 14, 5752}), (CommonDate{3, 19, 1992}));
    EXPECT_EQ(hebrewToCommonDate({1, 1, 5750}), (CommonDate{9, 30, 1989}));
}

TEST(ConversionTest, ValidHebrewDates) {
    struct Case { HebrewDate date; bool valid; };
    // Validity is narrower than conversion: 5961 is refused here, though the test above converts
    // {4, 24, 5961} both ways.
    const Case cases[] = {
        {{13, 1, 5751}, false},    // 5751 has 12 months
        {{13, 29, 5752}, true},
        {{2, 30, 5750}, true},     // 5750 has 355 days
        {{2, 30, 5751}, false},    // 5751 has 354
        {{3, 30, 5751}, true},
        {{6, 30, 5751}, false},    // Adar
        {{6, 30, 5752}, true},     // Adar I
        {{7, 30, 5752}, false},    // Adar II
        {{1, 1, 5960}, true},
        {{1, 1, 5961}, false},
        {{12, 1, 5659}, false},
        {{0, 1, 5750}, false},
        {{1, 0, 5750}, false},
        {{1, 31, 5750}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidHebrewDate(c.date), c.valid)
            << c.date.month << "/" << c.date.day << "/" << c.date.year;
    }
}

// Any input stays inside the tables: outside the range the nearer end of it.
TEST(ConversionTest, InputsOutsideTheRangeGiveItsNearerEnd) {
    const HebrewDate firstDay{1, 1, 5660};
    // Month 12 is Elul, with 29 days, only because the year is common; in a leap year the last
    // month would be 13.
    const HebrewDate lastDay{12, 29, LastConvertibleYear};   // 5962 is a common year
    struct Case { CommonDate common; HebrewDate date; };
    const Case cases[] = {
        {{9, 5, 1899}, firstDay},          // the first day of the range
        {{9, 4, 1899}, firstDay},
        {{1, 1, 1890}, firstDay},
        {{1, 1, 1}, firstDay},
        {{1, 1, 2210}, lastDay},
        {{12, 31, 9999}, lastDay},
        {{99, 99, 9999}, lastDay},
        {{0, 0, 0}, firstDay},
    };
    for (const auto& c : cases) EXPECT_EQ(commonToHebrew(c.common), c.date) << c.common;
    // A 32-bit difference from the epoch would overflow at the minimum, so the day must be bounded
    // before any such subtraction.
    EXPECT_EQ(hebrewDateOf(DayNumber{std::numeric_limits<std::int32_t>::min()}), firstDay);
    EXPECT_EQ(hebrewDateOf(DayNumber{std::numeric_limits<std::int32_t>::max()}), lastDay);
    EXPECT_EQ(commonToHebrew(CommonDate{12, 31, 32767}), lastDay);
    EXPECT_EQ(commonToHebrew(CommonDate{-32768, -32768, -32768}), firstDay);

    struct Fields { HebrewDate date; HebrewDate as; };
    // Fields are bounded one by one: year 32767 keeps its month and day instead of becoming
    // lastDay. {7, 30, 5752} is itself no valid date, so that row says only that a huge day counts
    // as 30 does.
    const Fields fields[] = {
        {{1, 1, 5000}, firstDay},
        {{1, 1, 32767}, {1, 1, LastConvertibleYear}},
        {{14, 1, 5750}, {12, 1, 5750}},     // a common year has 12 months
        {{0, 1, 5752}, {1, 1, 5752}},
        {{7, 0, 5752}, {7, 1, 5752}},
        {{7, std::numeric_limits<std::int32_t>::max(), 5752}, {7, 30, 5752}},
        {{7, std::numeric_limits<std::int32_t>::min(), 5752}, {7, 1, 5752}},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(epochDaysOf(f.date), epochDaysOf(f.as)) << f.date.year << " " << f.date.month;
        EXPECT_EQ(hebrewToCommonDate(f.date), hebrewToCommonDate(f.as)) << f.date.year;
    }
}

// The year starts kept in a table agree with the day counts of whole
// decades from 5660 and with the molad of every year.
TEST(ConversionTest, NewYearTableAgreesWithTheDecadesAndTheMolad) {
    const std::int32_t decades[] = {
        0,     3663,  7324,  10987, 14618, 18281,  21942,  25575,  29236,  32897, 36530,
        40191, 43854, 47487, 51148, 54809, 58442,  62103,  65765,  69397,  73059, 76722,
        80383, 84016, 87677, 91338, 94971, 98632, 102295, 105928, 109589};
    for (std::size_t k = 0; k < std::size(decades); ++k) {
        EXPECT_EQ(newYearDay(static_cast<std::int16_t>(FirstHebrewYear + 10 * k)),
                  EpochDayNumber + decades[k]) << k;
    }
    // The molad's parts don't carry the year, so it is set by hand: the postponement rules depend
    // on leap years.
    const auto weekdayOfNewYear = [](std::int16_t year) {
        MoladTime molad = splitParts(moladOfYear(year));
        molad.year = year;
        return roshHashanahWeekday(molad);
    };
    // Stops one short of LastTableYear because each step also reads the next year's start.
    for (std::int16_t y = FirstHebrewYear; y < LastTableYear; ++y) {
        const auto next = static_cast<std::int16_t>(y + 1);
        const Weekday w0 = weekdayOfNewYear(y);
        const Weekday w1 = weekdayOfNewYear(next);
        const std::int16_t months = static_cast<std::int16_t>(12 + isLeapYear(y));
        // The two weekdays fix the length once the months are known: 5660, a leap year, starts on
        // Tuesday and 5661 on Monday, so 54 weeks + 6 days = 384.
        ASSERT_EQ(newYearDay(next) - newYearDay(y), yearLength(months, w0, w1)) << y;
        ASSERT_EQ(hebrewYearInfo(y), (HebrewYearInfo{yearLength(months, w0, w1), months, w0})) << y;
    }
}

}  // namespace
}  // namespace tavorin
