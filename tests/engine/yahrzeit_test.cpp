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
    struct Case { const char* death; HebrewDate date; YahrzeitBasis basis; };
    //  basis: day, base month, Adar I, Heshvan long after, Kislev long after
    const Case cases[] = {
        // Heshvan 5755 has 29 days; the death year is common, the year after leap.
        {"11-14-1993", {2, 5754, 30},  {30, 2, false, false, false}},
        // Heshvan 5760 has 30 days.
        {"11-19-1998", {2, 5759, 30},  {30, 2, false, true, false}},
        // Kislev 5755 has 30 days.
        {"12-14-1993", {3, 5754, 30},  {30, 3, false, false, true}},
        {"03-05-1992", {6, 5752, 30},  {30, 6, true, false, false}},    // Adar I
        {"03-20-1992", {7, 5752, 15},  {15, 6, false, false, false}},   // Adar II
        {"09-08-1992", {13, 5752, 10}, {10, 12, false, false, false}},  // Elul, leap year
        {"03-07-1993", {6, 5753, 14},  {14, 6, false, false, false}},   // Adar, common year
        // 29 Heshvan: no flag even though Heshvan 5755 has 29 days.
        {"11-13-1993", {2, 5754, 29},  {29, 2, false, false, false}},
        // The last day of the range lies in 5961, past the Hebrew range.
        {"12-31-2200", {4, 5961, 24},  {24, 4, false, false, false}},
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
    struct Case { const char* death; std::int16_t year; HebrewDate observed; const char* common; };
    const Case cases[] = {
        // 30 Heshvan 5754, Heshvan short the year after: 29th in short years.
        {"11-14-1993", 5755, {2, 5755, 29},  "11-03-1994"},
        {"11-14-1993", 5756, {2, 5756, 30},  "11-23-1995"},
        {"11-14-1993", 5757, {2, 5757, 29},  "11-11-1996"},
        // 30 Heshvan 5759, Heshvan long the year after: 1 Kislev in short years.
        {"11-19-1998", 5760, {2, 5760, 30},  "11-09-1999"},
        {"11-19-1998", 5761, {3, 5761, 1},   "11-28-2000"},   // Kislev 5761 has 29 days
        {"11-19-1998", 5762, {3, 5762, 1},   "11-16-2001"},
        {"11-19-1998", 5763, {2, 5763, 30},  "11-05-2002"},
        // 30 Kislev 5754, Kislev long the year after: 1 Tevet in short years.
        {"12-14-1993", 5755, {3, 5755, 30},  "12-03-1994"},
        {"12-14-1993", 5757, {4, 5757, 1},   "12-11-1996"},
        // 30 Adar I 5752: 29 Adar in a common year, 30 Adar I in a leap year.
        {"03-05-1992", 5753, {6, 5753, 29},  "03-22-1993"},
        {"03-05-1992", 5755, {6, 5755, 30},  "03-02-1995"},
        // 15 Adar II 5752: Adar, and Adar I of a leap year.
        {"03-20-1992", 5753, {6, 5753, 15},  "03-08-1993"},
        {"03-20-1992", 5755, {6, 5755, 15},  "02-15-1995"},
        // 10 Elul 5752 (month 13): month 12 of a common year, 13 of a leap year.
        {"09-08-1992", 5753, {12, 5753, 10}, "08-27-1993"},
        {"09-08-1992", 5755, {13, 5755, 10}, "09-05-1995"},
        // 14 Adar 5753: Adar I of a leap year.
        {"03-07-1993", 5755, {6, 5755, 14},  "02-14-1995"},
        // A year before the death follows the same rules.
        {"11-19-1998", 5757, {3, 5757, 1},   "11-12-1996"},
    };
    for (const auto& c : cases) {
        const YahrzeitBasis basis = makeYahrzeitBasis(commonToHebrew(c.death));
        const HebrewDate observed = observedDate(basis, c.year);
        EXPECT_EQ(observed, c.observed) << c.death << " in " << c.year;
        EXPECT_EQ(hebrewToCommon(observed), c.common) << c.death << " in " << c.year;
    }
}

// The years the screen lists, with the display fields read from the text.
TEST(YahrzeitTest, ListFromStartYear) {
    const YahrzeitBasis basis = makeYahrzeitBasis(commonToHebrew("11-19-1998"));
    const auto list = yahrzeitList(basis, 1999, 4);
    ASSERT_EQ(list.size(), 4u);
    const HebrewDate dates[] = {{2, 5760, 30}, {3, 5761, 1}, {3, 5762, 1}, {2, 5763, 30}};
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].date, dates[i]) << i;
    EXPECT_EQ(list[0].commonDate, "11-09-1999");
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
        const char* death; std::int16_t start; std::int16_t count;
        std::int16_t first; std::size_t size;
    };
    const Case cases[] = {
        {"03-08-1990", 1990, 30, 5751, 30},   // spring death, start year offered
        {"03-08-1990", 1900, 50, 5751, 50},   // start year before the death
        {"10-01-1990", 1990, 30, 5752, 30},   // autumn death: 5751 holds the death
        {"10-01-1990", 2000, 30, 5761, 30},   // start year after the death
        {"10-01-2195", 2150, 50, 5956, 5},    // late death: up to 5960 only
        {"12-31-2200", 2150, 50, 0, 0},       // the last year holds the death
    };
    for (const auto& c : cases) {
        const HebrewDate death = commonToHebrew(c.death);
        const auto list = yahrzeitList(makeYahrzeitBasis(death), c.start, c.count);
        ASSERT_EQ(list.size(), c.size) << c.death << " from " << c.start;
        if (list.empty()) continue;
        EXPECT_EQ(list.front().date.year, c.first) << c.death;
        EXPECT_EQ(list.back().date.year, c.first + static_cast<int>(c.size) - 1) << c.death;
        EXPECT_GT(dayNumber(list.front().commonDate), dayNumber(c.death)) << c.death;
    }
}

// The deaths that stress the rules: every 30 Heshvan and 30 Kislev of the
// range and every day of Adar I and Adar II, plus a few plain dates; each
// distinct basis once.
std::vector<YahrzeitBasis> awkwardDeaths() {
    std::vector<HebrewDate> deaths = {{1, 5750, 1},  {6, 5751, 29}, {12, 5751, 29},
                                      {13, 5752, 29}, {8, 5752, 30}, {5, 5661, 30}};
    for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; ++y) {
        for (const std::int16_t m : {std::int16_t{2}, std::int16_t{3}}) {
            if (isValidHebrewDate({m, y, 30})) deaths.push_back({m, y, 30});
        }
        if (!isLeapYear(y)) continue;
        for (const std::int16_t m : {std::int16_t{6}, std::int16_t{7}}) {
            for (std::int32_t d = 1; d <= 30; ++d) {
                if (isValidHebrewDate({m, y, d})) deaths.push_back({m, y, d});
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
                ASSERT_TRUE(isValidCommonDate(e.commonDate)) << e.commonDate;
                ASSERT_GE(e.commonYear, FirstCommonYear) << e.commonDate;
                ASSERT_LE(e.commonYear, LastCommonYear) << e.commonDate;
            }
        }
    }
}

}  // namespace
}  // namespace tavorin
