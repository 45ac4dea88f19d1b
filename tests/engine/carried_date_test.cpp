#include <gtest/gtest.h>

#include <string>

#include "engine/carried_date.h"
#include "engine/conversion.h"
#include "engine/months.h"

namespace tavorin {
namespace {

TEST(CarriedDateTest, CommonDateKeepsADayTheYearHas) {
    struct Case { const char* date; std::int16_t year; const char* carried; };
    const Case cases[] = {
        {"02-29-2000", 2001, "02-28-2001"},
        {"02-29-2000", 1999, "02-28-1999"},
        {"02-29-2000", 2004, "02-29-2004"},
        {"02-29-2000", 2100, "02-28-2100"},   // a century, not a leap year
        {"02-29-2096", 2400, "02-29-2400"},
        {"02-28-2001", 2000, "02-28-2000"},
        {"12-31-1990", 1991, "12-31-1991"},
        {"01-31-2200", 2201, "01-31-2201"},   // out of range: the prompt rejects it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commonDateInYear(c.date, c.year), c.carried) << c.date << " in " << c.year;
    }
}

// Year kinds (checked with hebcal): 5784 leap, Heshvan and Kislev 29; 5785
// common, both 30; 5786 common, Heshvan 29, Kislev 30; 5787 leap, both 30;
// 5788 common, both 30; 5789 common, Heshvan 29; 5790 leap, both 29.
TEST(CarriedDateTest, HebrewDateKeepsItsMonthByName) {
    struct Case { HebrewDate date; std::int16_t year; HebrewDate carried; const char* what; };
    const Case cases[] = {
        {{8, 5787, 15}, 5788, {7, 5788, 15}, "Nisan, leap to common"},
        {{7, 5788, 15}, 5787, {8, 5787, 15}, "Nisan, common to leap"},
        {{6, 5787, 30}, 5788, {6, 5788, 29}, "Adar I 30 to Adar's last day"},
        {{7, 5787, 14}, 5788, {6, 5788, 14}, "Adar II to Adar"},
        {{6, 5788, 14}, 5790, {7, 5790, 14}, "Adar to Adar II"},
        {{6, 5788, 29}, 5790, {7, 5790, 29}, "Adar 29 to Adar II 29"},
        {{13, 5787, 29}, 5788, {12, 5788, 29}, "Elul: no month 13 in a common year"},
        {{12, 5789, 29}, 5790, {13, 5790, 29}, "Elul, common to leap"},
        {{2, 5785, 30}, 5786, {2, 5786, 29}, "30 Heshvan to 29"},
        {{3, 5786, 30}, 5784, {3, 5784, 29}, "30 Kislev to 29"},
        {{2, 5787, 30}, 5788, {2, 5788, 30}, "30 Heshvan kept"},
        {{5, 5788, 30}, 5787, {5, 5787, 30}, "Shevat, before Adar"},
        {{1, 5785, 1}, 5786, {1, 5786, 1}, "Tishri"},
        {{6, 5787, 30}, 5961, {6, 5961, 30}, "past the range: the month carried, the day kept"},
        {{6, 5788, 14}, 5961, {7, 5961, 14}, "past the range, Adar to Adar II"},
        {{7, 5787, 14}, 5659, {6, 5659, 14}, "before the range, Adar II to Adar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HebrewDate carried = hebrewDateInYear(c.date, c.year);
        EXPECT_EQ(carried, c.carried);
        if (c.year >= FirstHebrewYear && c.year <= LastHebrewYear) {
            EXPECT_TRUE(isValidHebrewDate(carried));
        }
    }
}

// "Adar I" and "Adar II" as "Adar".
std::string nameWithoutNumber(const HebrewDate& date) {
    std::string name(trimmedMonthName(date.year, date.month));
    return name.substr(0, name.find(' '));
}

// Every day of the range carried one year on and back is a real date, in the
// month of the same name where the other year has one.
TEST(CarriedDateTest, EveryCarriedDayIsValid) {
    for (std::int16_t year = FirstHebrewYear; year < LastHebrewYear; ++year) {
        const auto next = static_cast<std::int16_t>(year + 1);
        for (std::int16_t month = 1; month <= 12 + isLeapYear(year); ++month) {
            for (std::int32_t day : {1, 29, 30}) {
                const HebrewDate date{month, year, day};
                if (!isValidHebrewDate(date)) continue;
                for (std::int16_t to : {next, static_cast<std::int16_t>(year - 1)}) {
                    if (to < FirstHebrewYear) continue;
                    const HebrewDate carried = hebrewDateInYear(date, to);
                    ASSERT_TRUE(isValidHebrewDate(carried))
                        << month << "-" << day << "-" << year << " to " << to;
                    ASSERT_EQ(nameWithoutNumber(carried), nameWithoutNumber(date))
                        << month << "-" << day << "-" << year << " to " << to;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavorin
