#include <gtest/gtest.h>

#include <map>

#include "engine/months.h"
#include "engine/year_structure.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

// Molad, deciding rule and result for years that exercise each postponement.
TEST(YearStructureTest, MoladAndPostponementTable) {
    struct Case {
        std::int16_t year;
        std::int32_t weekday; std::int16_t hour, parts;   // molad
        Weekday roshHashanah; std::int16_t length, months;
    };
    const Case cases[] = {
        {5660, 3, 13, 500, Weekday::Tuesday, 384, 13},   // none: a leap year skips the Tuesday rule
        {5662, 6, 19, 885, Weekday::Shabbat, 383, 13},   // after noon: Friday -> Shabbat
        {5666, 6, 8, 575, Weekday::Shabbat, 355, 12},    // Friday -> Shabbat
        {5667, 3, 17, 371, Weekday::Thursday, 354, 12},   // Tuesday rule -> Thursday
        {5674, 3, 21, 242, Weekday::Thursday, 354, 12},   // after noon, then Wednesday -> Thursday
        {5688, 2, 16, 271, Weekday::Tuesday, 354, 12},   // Monday after a leap year -> Tuesday
        {5750, 7, 15, 462, Weekday::Shabbat, 355, 12},
        {5751, 5, 0, 258, Weekday::Thursday, 354, 12},
        {5752, 2, 9, 54, Weekday::Monday, 385, 13},
        {5960, 6, 14, 323, Weekday::Shabbat, 355, 12},   // Friday -> Shabbat
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        MoladTime molad = splitParts(moladOfYear(c.year));
        molad.year = c.year;
        molad.day = weekdayNumber(normalizeWeekday(molad.day));
        EXPECT_EQ(molad, (MoladTime{c.year, c.weekday, c.hour, c.parts}));
        EXPECT_EQ(roshHashanahWeekday(molad), c.roshHashanah);
        EXPECT_EQ(hebrewYearInfo(c.year), (HebrewYearInfo{c.length, c.months, c.roshHashanah}));
    }
}

TEST(YearStructureTest, MoladOf5660SplitsAsWorkedOut) {
    EXPECT_EQ(moladOfYear(5660), 150868940);
    EXPECT_EQ(splitParts(150868940), (MoladTime{0, 5820, 13, 500}));
}

TEST(YearStructureTest, RulesTwoAndThreeNeedTheirWholeTest) {
    // Tuesday in a common year just before 9h 204p stays Tuesday.
    EXPECT_EQ(roshHashanahWeekday({5751, 3, 9, 203}), Weekday::Tuesday);
    EXPECT_EQ(roshHashanahWeekday({5751, 3, 9, 204}), Weekday::Thursday);
    // ... and in a leap year it stays too.
    EXPECT_EQ(roshHashanahWeekday({5752, 3, 17, 0}), Weekday::Tuesday);
    // Monday after a leap year (5752) from 15h 589p; 5751 follows a common year.
    EXPECT_EQ(roshHashanahWeekday({5753, 2, 15, 588}), Weekday::Monday);
    EXPECT_EQ(roshHashanahWeekday({5753, 2, 15, 589}), Weekday::Tuesday);
    EXPECT_EQ(roshHashanahWeekday({5751, 2, 15, 589}), Weekday::Monday);
}

// Any 16-bit year gives a year of one of the six lengths on an allowed
// weekday, read from inside the tables (the sanitizer run checks the reads).
TEST(YearStructureTest, AnyYearStaysInsideTheTables) {
    for (const int y : {-32768, -1, 0, 1, 5000, 5643, 5644, 5961, 5962, 5963, 5972, 32767}) {
        SCOPED_TRACE(y);
        const HebrewYearInfo info = hebrewYearInfo(static_cast<std::int16_t>(y));
        const int base = info.months == 13 ? 383 : 353;
        EXPECT_GE(info.length, base);
        EXPECT_LE(info.length, base + 2);
        EXPECT_TRUE(info.weekday == Weekday::Monday || info.weekday == Weekday::Tuesday ||
                    info.weekday == Weekday::Thursday || info.weekday == Weekday::Shabbat);
    }
}

TEST(NormalizeWeekdayTest, MultiplesOfSevenAreShabbat) {
    EXPECT_EQ(normalizeWeekday(0), Weekday::Shabbat);
    EXPECT_EQ(normalizeWeekday(7), Weekday::Shabbat);
    EXPECT_EQ(normalizeWeekday(14), Weekday::Shabbat);
    EXPECT_EQ(normalizeWeekday(8), Weekday::Sunday);
}

// A year's months add up to its length.
TEST(YearStructureTest, MonthsOfEveryYearAddUpToItsLength) {
    for (int y = 5660; y <= 5960; ++y) {
        const auto year = static_cast<std::int16_t>(y);
        int sum = 0;
        for (std::int16_t m = 1; m <= 13; ++m) sum += monthLength(year, m);
        EXPECT_EQ(sum, hebrewYearInfo(year).length) << y;
    }
    EXPECT_EQ(monthLength(5750, Heshvan), 30);   // complete, common
    EXPECT_EQ(monthLength(5750, Kislev), 30);
    EXPECT_EQ(monthLength(5751, Heshvan), 29);   // regular
    EXPECT_EQ(monthLength(5751, Kislev), 30);
    EXPECT_EQ(monthLength(5662, Heshvan), 29);   // deficient, leap
    EXPECT_EQ(monthLength(5662, Kislev), 29);
    EXPECT_EQ(monthName(5752, 7), "Adar II");
    EXPECT_EQ(monthName(5750, 6), "Adar   ");
    EXPECT_EQ(monthEntry(5750, 13).days, 0);
    // A month outside 1 to 13 is a blank month of no days, not a read past the table.
    for (const int month : {0, 14, -1, INT16_MAX}) {
        const auto m = static_cast<std::int16_t>(month);
        EXPECT_EQ(monthLength(5752, m), 0) << m;
        EXPECT_EQ(monthName(5752, m), "       ") << m;
    }
}

// The lengths over the range fall into the six kinds as often as the
// calendar has them.
TEST(YearStructureTest, YearLengthsFallIntoTheSixKindsAsOften) {
    std::map<int, int> histogram;
    for (int y = 5660; y <= 5960; ++y) ++histogram[hebrewYearInfo(static_cast<std::int16_t>(y)).length];
    const std::map<int, int> expected{{353, 30}, {354, 73}, {355, 87},
                                      {383, 46}, {384, 16}, {385, 49}};
    EXPECT_EQ(histogram, expected);
}

}  // namespace
}  // namespace tavorin
