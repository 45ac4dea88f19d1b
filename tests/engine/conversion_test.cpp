#include <gtest/gtest.h>

#include "engine/conversion.h"
#include "engine/year_structure.h"

namespace tavorin {
namespace {

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override { loadCalendarTables(); }
};

TEST_F(ConversionTest, CommonToHebrewCases) {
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

TEST_F(ConversionTest, EpochDaysAndHebrewToCommon) {
    EXPECT_EQ(epochDaysOf({1, 5660, 1}), 0);
    EXPECT_EQ(epochDaysOf({1, 5670, 1}), 3663);
    EXPECT_EQ(epochDaysOf({1, 5960, 1}), 109589);
    EXPECT_EQ(hebrewToCommon({1, 5660, 1}), "09-05-1899");
    EXPECT_EQ(hebrewToCommon({7, 5752, 14}), "03-19-1992");
    EXPECT_EQ(hebrewToCommon({1, 5750, 1}), "09-30-1989");
}

TEST_F(ConversionTest, LongHebrewDate) {
    EXPECT_EQ(longHebrewDate({1, 5750, 1}), "Tishri 1, 5750");
    EXPECT_EQ(longHebrewDate({7, 5752, 14}), "Adar II 14, 5752");
    EXPECT_EQ(longHebrewDate({4, 5750, 10}), "Tevet 10, 5750");
    EXPECT_EQ(longHebrewDate({6, 5751, 14}), "Adar 14, 5751");
}

TEST_F(ConversionTest, ValidHebrewDates) {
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

// A reader of Heshvan or Kislev must not see another year's lengths: the
// conversions set the month table for their own year whatever ran before.
TEST_F(ConversionTest, ResultsDoNotDependOnTheYearConvertedBefore) {
    setYearMonths(5750);   // complete: Heshvan 30
    EXPECT_EQ(hebrewToCommon({3, 5751, 1}), "11-18-1990");
    setYearMonths(5662);
    EXPECT_EQ(commonToHebrew("11-18-1990"), (HebrewDate{3, 5751, 1}));
}

}  // namespace
}  // namespace tavorin
