#include <gtest/gtest.h>

#include "engine/calendar_tables.h"
#include "engine/months.h"

namespace tavorin {
namespace {

TEST(CalendarTablesTest, LeapYearMonthsAreTheCommonOnesWithAdarSplit) {
    // Tishri to Shevat and Nisan to Elul are the same months in both kinds,
    // a leap year's shifted one place by Adar I and Adar II.
    const auto& common = MonthTable[0];
    const auto& leap = MonthTable[1];
    for (int m = 1; m <= 5; ++m) {
        EXPECT_EQ(leap[m].paddedName(), common[m].paddedName()) << m;
        EXPECT_EQ(leap[m].days, common[m].days) << m;
    }
    for (int m = 7; m <= 12; ++m) {
        EXPECT_EQ(leap[m + 1].paddedName(), common[m].paddedName()) << m;
        EXPECT_EQ(leap[m + 1].days, common[m].days) << m;
    }
    EXPECT_EQ(common[4].paddedName(), "Tevet  ");
    EXPECT_EQ(trimmedMonthName(5751, 6), "Adar");
    EXPECT_EQ(trimmedMonthName(5752, 7), "Adar II");
    EXPECT_EQ(leap[6].paddedName(), "Adar I ");
    EXPECT_EQ(leap[7].paddedName(), "Adar II");
    EXPECT_EQ(leap[7].days, common[6].days);
    // The common year's thirteenth month is a blank placeholder.
    EXPECT_EQ(common[13].paddedName(), "       ");
    EXPECT_EQ(common[13].days, 0);
    EXPECT_EQ(trimmedMonthName(5751, 13), "");
    // Index 0 answers for a month outside the year: blank, no days.
    for (const auto& kind : MonthTable) {
        EXPECT_EQ(kind[0].paddedName(), "       ");
        EXPECT_EQ(kind[0].days, 0);
    }
    for (const std::int16_t year : {std::int16_t{5751}, std::int16_t{5752}}) {
        for (std::int16_t m = 1; m <= 13; ++m) {
            const std::string_view trimmed = trimmedMonthName(year, m);
            const std::string_view padded = monthName(year, m);
            EXPECT_EQ(padded.substr(0, trimmed.size()), trimmed);
            EXPECT_EQ(padded.find_first_not_of(' ', trimmed.size()), std::string_view::npos);
            EXPECT_TRUE(trimmed.empty() || trimmed.back() != ' ') << year << " " << m;
        }
    }
}

TEST(CalendarTablesTest, MonthLengthsSumToTheRegularYears) {
    int common = 0, leap = 0;
    for (int m = 1; m <= 13; ++m) {
        common += MonthTable[0][m].days;
        leap += MonthTable[1][m].days;
    }
    EXPECT_EQ(common, 354);
    EXPECT_EQ(leap, 384);
}

TEST(CalendarTablesTest, CycleMonthsAgreeWithTheLeapYears) {
    // Year i of the cycle is the year whose remainder mod 19 is i (19 for
    // 0); 5662 has remainder 0. Each adds 12 months, or 13 in a leap year.
    EXPECT_EQ(CycleMonths[0], 0);
    for (int i = 1; i <= 19; ++i) {
        const auto year = static_cast<std::int16_t>(5662 + i);
        EXPECT_EQ(CycleMonths[i] - CycleMonths[i - 1], 12 + isLeapYear(year)) << i;
    }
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
