#include <gtest/gtest.h>

#include <limits>

#include "engine/conversion.h"
#include "engine/year_structure.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

TEST(ConversionTest, CommonToHebrewCases) {
    struct Case { const char* text; HebrewDate date; };
    const Case cases[] = {
        {"01-01-1900", {5, 5660, 1}},    // 1 Shevat 5660
        {"09-04-1900", {13, 5660, 10}},  // 10 Elul of a leap year
        {"09-30-1989", {1, 5750, 1}},    // the year after 1989 + 3760
        {"12-31-2200", {4, 5961, 24}},
        {"03-19-1992", {7, 5752, 14}},   // Adar II
        {"10-01-2046", {1, 5807, 1}},    // ICU 72 puts this a day later
    };
    for (const auto& c : cases) EXPECT_EQ(commonToHebrew(c.text), c.date) << c.text;
}

TEST(ConversionTest, EpochDaysAndHebrewToCommon) {
    EXPECT_EQ(epochDaysOf({1, 5660, 1}), EpochDays{0});
    EXPECT_EQ(epochDaysOf({1, 5670, 1}), EpochDays{3663});
    EXPECT_EQ(epochDaysOf({1, 5960, 1}), EpochDays{109589});
    EXPECT_EQ(hebrewToCommon({1, 5660, 1}), "09-05-1899");
    EXPECT_EQ(hebrewToCommon({7, 5752, 14}), "03-19-1992");
    EXPECT_EQ(hebrewToCommon({1, 5750, 1}), "09-30-1989");
}

TEST(ConversionTest, LongHebrewDate) {
    EXPECT_EQ(longHebrewDate({1, 5750, 1}), "Tishri 1, 5750");
    EXPECT_EQ(longHebrewDate({7, 5752, 14}), "Adar II 14, 5752");
    EXPECT_EQ(longHebrewDate({4, 5750, 10}), "Tevet 10, 5750");
    EXPECT_EQ(longHebrewDate({6, 5751, 14}), "Adar 14, 5751");
}

TEST(ConversionTest, ValidHebrewDates) {
    struct Case { HebrewDate date; bool valid; };
    const Case cases[] = {
        {{13, 5751, 1}, false},    // 5751 has 12 months
        {{13, 5752, 29}, true},
        {{2, 5750, 30}, true},     // 5750 has 355 days
        {{2, 5751, 30}, false},    // 5751 has 354
        {{3, 5751, 30}, true},
        {{6, 5751, 30}, false},    // Adar
        {{6, 5752, 30}, true},     // Adar I
        {{7, 5752, 30}, false},    // Adar II
        {{1, 5960, 1}, true},
        {{1, 5961, 1}, false},
        {{12, 5659, 1}, false},
        {{0, 5750, 1}, false},
        {{1, 5750, 0}, false},
        {{1, 5750, 31}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidHebrewDate(c.date), c.valid)
            << c.date.month << "/" << c.date.day << "/" << c.date.year;
    }
}

// Any input stays inside the tables: outside the range the nearer end of it.
TEST(ConversionTest, InputsOutsideTheRangeGiveItsNearerEnd) {
    const HebrewDate firstDay{1, 5660, 1};
    const HebrewDate lastDay{12, LastConvertibleYear, 29};   // 5962 is a common year
    struct Case { const char* text; HebrewDate date; };
    const Case cases[] = {
        {"09-05-1899", firstDay},          // the first day of the range
        {"09-04-1899", firstDay},
        {"01-01-1890", firstDay},
        {"01-01-0001", firstDay},
        {"01-01-2210", lastDay},
        {"12-31-9999", lastDay},
        {"99-99-9999", lastDay},
        {"00-00-0000", firstDay},
        {"", firstDay},
    };
    for (const auto& c : cases) EXPECT_EQ(commonToHebrew(c.text), c.date) << c.text;
    EXPECT_EQ(hebrewDateOf(DayNumber{std::numeric_limits<std::int32_t>::min()}), firstDay);
    EXPECT_EQ(hebrewDateOf(DayNumber{std::numeric_limits<std::int32_t>::max()}), lastDay);
    EXPECT_EQ(commonToHebrew(CommonDate{12, 31, 32767}), lastDay);
    EXPECT_EQ(commonToHebrew(CommonDate{-32768, -32768, -32768}), firstDay);

    struct Fields { HebrewDate date; HebrewDate as; };
    const Fields fields[] = {
        {{1, 5000, 1}, firstDay},
        {{1, 32767, 1}, {1, LastConvertibleYear, 1}},
        {{14, 5750, 1}, {12, 5750, 1}},     // a common year has 12 months
        {{0, 5752, 1}, {1, 5752, 1}},
        {{7, 5752, 0}, {7, 5752, 1}},
        {{7, 5752, std::numeric_limits<std::int32_t>::max()}, {7, 5752, 30}},
        {{7, 5752, std::numeric_limits<std::int32_t>::min()}, {7, 5752, 1}},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(epochDaysOf(f.date), epochDaysOf(f.as)) << f.date.year << " " << f.date.month;
        EXPECT_EQ(hebrewToCommon(f.date), hebrewToCommon(f.as)) << f.date.year;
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
                  EpochDays{decades[k]}) << k;
    }
    const auto weekdayOfNewYear = [](std::int16_t year) {
        MoladTime molad = splitParts(moladOfYear(year));
        molad.year = year;
        return roshHashanahWeekday(molad);
    };
    for (std::int16_t y = FirstHebrewYear; y < LastTableYear; ++y) {
        const auto next = static_cast<std::int16_t>(y + 1);
        const Weekday w0 = weekdayOfNewYear(y);
        const Weekday w1 = weekdayOfNewYear(next);
        const std::int16_t months = static_cast<std::int16_t>(12 + isLeapYear(y));
        ASSERT_EQ(newYearDay(next) - newYearDay(y), yearLength(months, w0, w1)) << y;
        ASSERT_EQ(hebrewYearInfo(y), (HebrewYearInfo{yearLength(months, w0, w1), months, w0})) << y;
    }
}

}  // namespace
}  // namespace tavorin
