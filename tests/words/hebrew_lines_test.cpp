// The answers' lines in Hebrew letters, as --script hebrew writes them:
// the columns of the Latin lines kept where the Hebrew dates are shorter
// or longer in bytes than in characters.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "words/hebrew_lines.h"

namespace tavorin {
namespace {

TEST(HebrewLines, ResultAndMonthLines) {
    const CommonDate christmas{12, 25, 1990};
    EXPECT_EQ(hebrewScriptCommonResult(christmas, commonToHebrew(christmas)),
              "December 25, 1990 ==> ח׳ טבת תשנ״א");
    const HebrewDate chanukah{3, 5787, 25};
    EXPECT_EQ(hebrewScriptHebrewResult(chanukah, hebrewToCommonDate(chanukah)),
              "כ״ה כסלו תשפ״ז ==> December 5, 2026");
    const CommonDate january{1, 1, 2027};
    EXPECT_EQ(hebrewScriptCommonMonthLine(january, commonToHebrew(january)),
              "January   1, 2027  <==>  כ״ב טבת תשפ״ז");
    const HebrewDate tishri{1, 5787, 1};
    EXPECT_EQ(hebrewScriptHebrewMonthLine(tishri, hebrewToCommonDate(tishri)),
              "א׳ תשרי תשפ״ז     <==>  September 12, 2026");
    EXPECT_EQ(hebrewScriptYearLengthLine(5787), "Hebrew year תשפ״ז has 385 days");
    EXPECT_EQ(hebrewScriptMonthTitle(HebrewDate{7, 5787, 1}), "אדר ב׳ תשפ״ז");
    EXPECT_EQ(hebrewScriptDayCell(1), "  א׳");
    EXPECT_EQ(hebrewScriptDayCell(15), " ט״ו");
}

// Every observance of a leap and a common year has its Hebrew name, and
// its line keeps the Latin line's columns: the mark, weekday and common
// date start where they do there.
TEST(HebrewLines, ObservancesOfTwoYears) {
    EXPECT_EQ(hebrewScriptObservancesHeading(5787),
              "OBSERVANCES AND HOLIDAYS FOR YEAR תשפ״ז ( 2026 - 2027 )");
    for (const std::int16_t year : {std::int16_t{5784}, std::int16_t{5785}}) {
        for (std::int16_t t = 1; t <= 13; ++t) {
            for (const ObservanceEntry& e : observancesOfMonth(year, t)) {
                EXPECT_FALSE(hebrewObservanceName(e.name).empty()) << e.name;
            }
        }
    }
    const std::vector<ObservanceEntry> adar = observancesOfMonth(5784, 7);
    ASSERT_FALSE(adar.empty());
    EXPECT_EQ(hebrewScriptObservanceLine(adar.front()),
              "תענית אסתר         י״א אדר ב׳ תשפ״ד(-) Thursday    March     21, 2024");
    EXPECT_EQ(hebrewObservanceName("Christmas"), "");
}

}  // namespace
}  // namespace tavorin
