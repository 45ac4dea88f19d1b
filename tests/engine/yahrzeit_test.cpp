#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/conversion.h"
#include "engine/yahrzeit.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

TEST(YahrzeitTest, BasisOfDeath) {
    struct Case { CommonDate death; HebrewDate date; YahrzeitBasis basis; };
    //  basis: day, base month, Adar I, Heshvan long after, Kislev long after
    const Case cases[] = {
        // Heshvan 5755 has 29 days; the death year is common, the year after leap.
        {{11, 14, 1993}, {2, 30, 5754},  {30, 2, false, false, false}},
        // Heshvan 5760 has 30 days.
        {{11, 19, 1998}, {2, 30, 5759},  {30, 2, false, true, false}},
        // Kislev 5755 has 30 days.
        {{12, 14, 1993}, {3, 30, 5754},  {30, 3, false, false, true}},
        {{3, 5, 1992}, {6, 30, 5752},  {30, 6, true, false, false}},    // Adar I
        {{3, 20, 1992}, {7, 15, 5752},  {15, 6, false, false, false}},   // Adar II
        {{9, 8, 1992}, {13, 10, 5752}, {10, 12, false, false, false}},  // Elul, leap year
        {{3, 7, 1993}, {6, 14, 5753},  {14, 6, false, false, false}},   // Adar, common year
        // 29 Heshvan: no flag even though Heshvan 5755 has 29 days.
        {{11, 13, 1993}, {2, 29, 5754},  {29, 2, false, false, false}},
        // The last day of the range lies in 5961, past the Hebrew range.
        {{12, 31, 2200}, {4, 24, 5961},  {24, 4, false, false, false}},
    };
    for (const auto& c : cases) {
        const HebrewDate date = commonToHebrew(c.death);
        ASSERT_EQ(date, c.date) << c.death;
        YahrzeitBasis expected = c.basis;
        expected.deathYear = c.date.year;
        EXPECT_EQ(makeYahrzeitBasis(date), expected) << c.death;
    }
}

TEST(YahrzeitTest, ObservedDates) {
    struct Case { CommonDate death; std::int16_t year; HebrewDate observed; CommonDate common; };
    const Case cases[] = {
        // 30 Heshvan 5754, Heshvan short the year after: 29th in short years.
        {{11, 14, 1993}, 5755, {2, 29, 5755},  {11, 3, 1994}},
        {{11, 14, 1993}, 5756, {2, 30, 5756},  {11, 23, 1995}},
        {{11, 14, 1993}, 5757, {2, 29, 5757},  {11, 11, 1996}},
        // 30 Heshvan 5759, Heshvan long the year after: 1 Kislev in short years.
        {{11, 19, 1998}, 5760, {2, 30, 5760},  {11, 9, 1999}},
        {{11, 19, 1998}, 5761, {3, 1, 5761},   {11, 28, 2000}},   // Kislev 5761 has 29 days
        {{11, 19, 1998}, 5762, {3, 1, 5762},   {11, 16, 2001}},
        {{11, 19, 1998}, 5763, {2, 30, 5763},  {11, 5, 2002}},
        // 30 Kislev 5754, Kislev long the year after: 1 Tevet in short years.
        {{12, 14, 1993}, 5755, {3, 30, 5755},  {12, 3, 1994}},
        {{12, 14, 1993}, 5757, {4, 1, 5757},   {12, 11, 1996}},
        // 30 Adar I 5752: 29 Adar in a common year, 30 Adar I in a leap year.
        {{3, 5, 1992}, 5753, {6, 29, 5753},  {3, 22, 1993}},
        {{3, 5, 1992}, 5755, {6, 30, 5755},  {3, 2, 1995}},
        // 15 Adar II 5752: Adar, and Adar I of a leap year.
        {{3, 20, 1992}, 5753, {6, 15, 5753},  {3, 8, 1993}},
        {{3, 20, 1992}, 5755, {6, 15, 5755},  {2, 15, 1995}},
        // 10 Elul 5752 (month 13): month 12 of a common year, 13 of a leap year.
        {{9, 8, 1992}, 5753, {12, 10, 5753}, {8, 27, 1993}},
        {{9, 8, 1992}, 5755, {13, 10, 5755}, {9, 5, 1995}},
        // 14 Adar 5753: Adar I of a leap year.
        {{3, 7, 1993}, 5755, {6, 14, 5755},  {2, 14, 1995}},
        // A year before the death follows the same rules.
        {{11, 19, 1998}, 5757, {3, 1, 5757},   {11, 12, 1996}},
    };
    for (const auto& c : cases) {
        const YahrzeitBasis basis = makeYahrzeitBasis(commonToHebrew(c.death));
        const HebrewDate observed = observedDate(basis, c.year);
        EXPECT_EQ(observed, c.observed) << c.death << " in " << c.year;
        EXPECT_EQ(hebrewToCommonDate(observed), c.common) << c.death << " in " << c.year;
    }
}

// The years the screen lists, with their display fields.
TEST(YahrzeitTest, ListFromStartYear) {
    const YahrzeitBasis basis = makeYahrzeitBasis(commonToHebrew(CommonDate{11, 19, 1998}));
    const auto list = yahrzeitList(basis, 1999, 4);
    ASSERT_EQ(list.size(), 4u);
    const HebrewDate dates[] = {{2, 30, 5760}, {3, 1, 5761}, {3, 1, 5762}, {2, 30, 5763}};
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].date, dates[i]) << i;
    EXPECT_EQ(list[0].common, (CommonDate{11, 9, 1999}));
    EXPECT_EQ(list[0].commonYear, 1999);
    EXPECT_EQ(list[0].weekday, "Tuesday");
    EXPECT_EQ(list[0].monthName, "November");
    EXPECT_EQ(list[0].dayOfMonth, 9);
    EXPECT_TRUE(yahrzeitList(basis, 1999, 0).empty());
}

// Nothing on or before the death: the years up to it are left out, and no
// list goes past the last Hebrew year.
TEST(YahrzeitTest, ListStartsAtTheFirstAnniversary) {
    struct Case {
        CommonDate death; std::int16_t start; std::int16_t count;
        std::int16_t first; std::size_t size;
    };
    const Case cases[] = {
        {{3, 8, 1990}, 1990, 30, 5751, 30},   // spring death, start year offered
        {{3, 8, 1990}, 1900, 50, 5751, 50},   // start year before the death
        {{10, 1, 1990}, 1990, 30, 5752, 30},   // autumn death: 5751 holds the death
        {{10, 1, 1990}, 2000, 30, 5761, 30},   // start year after the death
        {{10, 1, 2195}, 2150, 50, 5956, 5},    // late death: up to 5960 only
        {{12, 31, 2200}, 2150, 50, 0, 0},       // the last year holds the death
    };
    for (const auto& c : cases) {
        const HebrewDate death = commonToHebrew(c.death);
        const auto list = yahrzeitList(makeYahrzeitBasis(death), c.start, c.count);
        ASSERT_EQ(list.size(), c.size) << c.death << " from " << c.start;
        if (list.empty()) continue;
        EXPECT_EQ(list.front().date.year, c.first) << c.death;
        EXPECT_EQ(list.back().date.year, c.first + static_cast<int>(c.size) - 1) << c.death;
        EXPECT_GT(dayNumber(list.front().common), dayNumber(c.death)) << c.death;
    }
}

// The deaths that stress the rules: every 30 Heshvan and 30 Kislev of the
// range and every day of Adar I and Adar II, plus a few plain dates; each
// distinct basis once.
std::vector<YahrzeitBasis> awkwardDeaths() {
    std::vector<HebrewDate> deaths = {{1, 1, 5750},  {6, 29, 5751}, {12, 29, 5751},
                                      {13, 29, 5752}, {8, 30, 5752}, {5, 30, 5661}};
    for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; ++y) {
        for (const std::int16_t m : {std::int16_t{2}, std::int16_t{3}}) {
            if (isValidHebrewDate({m, 30, y})) deaths.push_back({m, 30, y});
        }
        if (!isLeapYear(y)) continue;
        for (const std::int16_t m : {std::int16_t{6}, std::int16_t{7}}) {
            for (std::int32_t d = 1; d <= 30; ++d) {
                if (isValidHebrewDate({m, d, y})) deaths.push_back({m, d, y});
            }
        }
    }
    std::set<std::tuple<int, int, bool, bool, bool>> seen;
    std::vector<YahrzeitBasis> bases;
    for (const HebrewDate& death : deaths) {
        // The rules alone: lists from any start year (the cut at the death
        // is tested on its own).
        YahrzeitBasis b = makeYahrzeitBasis(death);
        b.deathYear = 0;
        if (seen.emplace(b.deathDay, b.baseMonth, b.diedInAdarI, b.heshvanLongAfter,
                         b.kislevLongAfter).second) {
            bases.push_back(b);
        }
    }
    return bases;
}

std::string describe(const YahrzeitBasis& b) {
    return "day " + std::to_string(b.deathDay) + " month " + std::to_string(b.baseMonth) +
           (b.diedInAdarI ? " Adar I" : "") + (b.heshvanLongAfter ? " Heshvan long" : "") +
           (b.kislevLongAfter ? " Kislev long" : "");
}

// Every observed date exists in its year, for every year of the range.
TEST(YahrzeitTest, EveryObservedDateExists) {
    const auto bases = awkwardDeaths();
    // Both kinds of 30 Heshvan and 30 Kislev are among them, and 30 Adar I.
    for (const YahrzeitBasis& needed :
         {YahrzeitBasis{30, 2, false, false, false}, YahrzeitBasis{30, 2, false, true, false},
          YahrzeitBasis{30, 3, false, false, false}, YahrzeitBasis{30, 3, false, false, true},
          YahrzeitBasis{30, 6, true, false, false}}) {
        ASSERT_NE(std::find(bases.begin(), bases.end(), needed), bases.end()) << describe(needed);
    }
    for (const YahrzeitBasis& basis : bases) {
        for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; ++y) {
            const HebrewDate observed = observedDate(basis, y);
            ASSERT_EQ(observed.year, y) << describe(basis);
            ASSERT_TRUE(isValidHebrewDate(observed))
                << describe(basis) << " in " << y << ": month " << observed.month << " day "
                << observed.day;
        }
    }
}

// The bounds of the screen: start years 1900 and 2150 with 30 and 50 years.
TEST(YahrzeitTest, ListStaysInRange) {
    struct Case { std::int16_t start; std::int16_t count; std::int16_t first; std::int16_t last; };
    const Case cases[] = {{1900, 30, 5661, 5690}, {2150, 50, 5911, 5960}};
    for (const auto& c : cases) {
        for (const YahrzeitBasis& basis : awkwardDeaths()) {
            const auto list = yahrzeitList(basis, c.start, c.count);
            ASSERT_EQ(list.size(), static_cast<std::size_t>(c.count));
            ASSERT_EQ(list.front().date.year, c.first);
            ASSERT_EQ(list.back().date.year, c.last);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& e = list[i];
                ASSERT_EQ(e.date.year, c.first + static_cast<int>(i));
                ASSERT_TRUE(isValidHebrewDate(e.date)) << describe(basis) << " " << e.date.year;
                ASSERT_EQ(commonDateOf(dayNumber(e.common)), e.common) << e.common;
                ASSERT_EQ(e.commonYear, e.common.year) << e.common;
                ASSERT_GE(e.commonYear, FirstCommonYear) << e.common;
                ASSERT_LE(e.commonYear, LastCommonYear) << e.common;
            }
        }
    }
}

}  // namespace
}  // namespace tavorin
