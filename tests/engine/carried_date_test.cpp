#include <gtest/gtest.h>

#include <string>

#include "engine/carried_date.h"
#include "engine/conversion.h"
#include "engine/months.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

TEST(CarriedDateTest, CommonDateKeepsADayTheYearHas) {
    struct Case { CommonDate date; int year; CommonDate carried; };
    const Case cases[] = {
        {{2, 29, 2000}, 2001, {2, 28, 2001}},
        {{2, 29, 2000}, 1999, {2, 28, 1999}},
        {{2, 29, 2000}, 2004, {2, 29, 2004}},
        {{2, 29, 2000}, 2100, {2, 28, 2100}},   // a century, not a leap year
        {{2, 29, 2096}, 2400, {2, 29, 2400}},
        {{2, 28, 2001}, 2000, {2, 28, 2000}},
        {{12, 31, 1990}, 1991, {12, 31, 1991}},
        {{1, 31, 2200}, 2201, {1, 31, 2201}},   // out of range: the prompt rejects it
        {{0, 0, 1990}, 1991, {1, 1, 1991}},     // fields beyond the calendar's: its nearer ends
        {{13, 32, 1990}, 1991, {12, 31, 1991}},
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
        {{8, 15, 5787}, 5788, {7, 15, 5788}, "Nisan, leap to common"},
        {{7, 15, 5788}, 5787, {8, 15, 5787}, "Nisan, common to leap"},
        {{6, 30, 5787}, 5788, {6, 29, 5788}, "Adar I 30 to Adar's last day"},
        {{7, 14, 5787}, 5788, {6, 14, 5788}, "Adar II to Adar"},
        {{6, 14, 5788}, 5790, {7, 14, 5790}, "Adar to Adar II"},
        {{6, 29, 5788}, 5790, {7, 29, 5790}, "Adar 29 to Adar II 29"},
        {{13, 29, 5787}, 5788, {12, 29, 5788}, "Elul: no month 13 in a common year"},
        {{12, 29, 5789}, 5790, {13, 29, 5790}, "Elul, common to leap"},
        {{2, 30, 5785}, 5786, {2, 29, 5786}, "30 Heshvan to 29"},
        {{3, 30, 5786}, 5784, {3, 29, 5784}, "30 Kislev to 29"},
        {{2, 30, 5787}, 5788, {2, 30, 5788}, "30 Heshvan kept"},
        {{5, 30, 5788}, 5787, {5, 30, 5787}, "Shevat, before Adar"},
        {{1, 1, 5785}, 5786, {1, 1, 5786}, "Tishri"},
        {{6, 30, 5787}, 5961, {6, 30, 5961}, "past the range: the month carried, the day kept"},
        {{6, 14, 5788}, 5961, {7, 14, 5961}, "past the range, Adar to Adar II"},
        {{7, 14, 5787}, 5659, {6, 14, 5659}, "before the range, Adar II to Adar"},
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
                const HebrewDate date{month, day, year};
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
