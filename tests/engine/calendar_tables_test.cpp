#include <gtest/gtest.h>

#include "engine/calendar_tables.h"

namespace tavorin {
namespace {

class CalendarTablesTest : public ::testing::Test {
protected:
    void SetUp() override { loadCalendarTables(); }
    const CalendarTables& t = calendarTables();
};

TEST_F(CalendarTablesTest, MonthNamesArePaddedToSevenCharacters) {
    EXPECT_EQ(t.monthTable[0][4].paddedName(), "Tevet  ");
    EXPECT_EQ(t.monthTable[0][4].trimmedName(), "Tevet");
    EXPECT_EQ(t.monthTable[1][7].paddedName(), "Adar II");
    EXPECT_EQ(t.monthTable[1][6].paddedName(), "Adar I ");
    EXPECT_EQ(t.monthTable[0][13].paddedName(), "       ");
    EXPECT_EQ(t.monthTable[0][13].days, 0);
}

TEST_F(CalendarTablesTest, MonthLengthsSumToTheRegularYears) {
    int common = 0, leap = 0;
    for (int m = 1; m <= 13; ++m) {
        common += t.monthTable[0][m].days;
        leap += t.monthTable[1][m].days;
    }
    EXPECT_EQ(common, 354);
    EXPECT_EQ(leap, 384);
}

TEST_F(CalendarTablesTest, CycleAndDecadeTables) {
    const CycleMonths expected{0,   12,  24,  37,  49,  61,  74,  86,  99,  111,
                               123, 136, 148, 160, 173, 185, 197, 210, 222, 235};
    EXPECT_EQ(t.cycleMonths, expected);
    EXPECT_EQ(t.decadeDays[0], 0);
    EXPECT_EQ(t.decadeDays[1], 3663);
    EXPECT_EQ(t.decadeDays[30], 109589);
    for (auto days : t.decadeDays) EXPECT_NE(days, 113250);
    EXPECT_EQ(t.baseYear, 5644);
    EXPECT_EQ(t.baseMolad, (MoladTime{5644, 3, 0, 879}));
}

TEST(LeapYearTest, SampleYears) {
    struct Case { std::int16_t year; std::int16_t leap; };
    // year  year mod 19
    const Case cases[] = {
        {5644, 0},   // 1
        {5660, 1},   // 17
        {5662, 1},   // 0
        {5749, 1},   // 11
        {5750, 0},   // 12
        {5752, 1},   // 14
        {5960, 0},   // 13
    };
    for (const auto& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
}

TEST(YearNumberTest, CommonAndHebrewYears) {
    EXPECT_EQ(toHebrewYear(1900), 5660);
    EXPECT_EQ(toHebrewYear(1990), 5750);
    EXPECT_EQ(toCommonYear(5960), 2200);
}

}  // namespace
}  // namespace tavorin
