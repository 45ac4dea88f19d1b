#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/observances.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

std::vector<ObservanceEntry> wholeYear(std::int16_t year) {
    std::vector<ObservanceEntry> all;
    for (std::int16_t t = 1; t <= 13; ++t) {
        for (auto& e : observancesOfMonth(year, t)) all.push_back(e);
    }
    return all;
}

const ObservanceEntry* findEntry(const std::vector<ObservanceEntry>& entries,
                                 std::string_view name) {
    for (const auto& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool listed(std::int16_t year, std::int16_t t, std::string_view name) {
    return findEntry(observancesOfMonth(year, t), name) != nullptr;
}

// The leap year 5752 in full: Adar II and later carry their leap-year
// numbers, 17 Tammuz and 9 Av are Shabbat. Dates agree with hebcal -H 5752
// wherever the customs agree (hebcal moves Yom Ha'Atzmaut off Friday too).
TEST(ObservancesTest, LeapYear5752InFull) {
    struct Row { std::string_view name; HebrewDate date; PostponementMark mark;
                 CommonDate common; std::string_view weekday; };
    const Row expected[] = {
        {"Rosh Hashanah",      {1, 1, 5752},   NoMark,        {9, 9, 1991}, "Monday"},
        {"Fast of Gedaliah",   {1, 3, 5752},   NoMark,        {9, 11, 1991}, "Wednesday"},
        {"Yom Kippur",         {1, 10, 5752},  NoMark,        {9, 18, 1991}, "Wednesday"},
        {"Sukkot",             {1, 15, 5752},  NoMark,        {9, 23, 1991}, "Monday"},
        {"Shmini Atzeret",     {1, 22, 5752},  NoMark,        {9, 30, 1991}, "Monday"},
        {"Simhat Torah",       {1, 23, 5752},  NoMark,        {10, 1, 1991}, "Tuesday"},
        {"Hanukkah",           {3, 25, 5752},  NoMark,        {12, 2, 1991}, "Monday"},
        {"Fast of Tevet",      {4, 10, 5752},  NoMark,        {12, 17, 1991}, "Tuesday"},
        {"Tu B'Shevat",        {5, 15, 5752},  NoMark,        {1, 20, 1992}, "Monday"},
        {"Fast of Esther",     {7, 13, 5752},  NoMark,        {3, 18, 1992}, "Wednesday"},
        {"Purim",              {7, 14, 5752},  NoMark,        {3, 19, 1992}, "Thursday"},
        {"Passover",           {8, 15, 5752},  NoMark,        {4, 18, 1992}, "Shabbat"},
        {"Yom HaShoah",        {8, 27, 5752},  NoMark,        {4, 30, 1992}, "Thursday"},
        {"Yom Ha'Atzmaut",     {9, 5, 5752},   NoMark,        {5, 8, 1992}, "Friday"},
        {"Lag B'Omer",         {9, 18, 5752},  NoMark,        {5, 21, 1992}, "Thursday"},
        {"Shavuot",            {10, 6, 5752},  NoMark,        {6, 7, 1992}, "Sunday"},
        {"Fast of Tammuz",     {11, 18, 5752}, PostponedMark, {7, 19, 1992}, "Sunday"},
        {"Fast of Tisha B'Av", {12, 10, 5752}, PostponedMark, {8, 9, 1992}, "Sunday"},
    };
    const auto all = wholeYear(5752);
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& r = expected[i];
        EXPECT_EQ(all[i].name, r.name) << i;
        EXPECT_EQ(all[i].date, r.date) << r.name;
        EXPECT_EQ(all[i].mark, r.mark) << r.name;
        EXPECT_EQ(all[i].common, r.common) << r.name;
        EXPECT_EQ(all[i].weekday, r.weekday) << r.name;
    }
}

// Single entries of other years: moves off Shabbat, and the first years of
// Yom Ha'Atzmaut and Yom HaShoah.
TEST(ObservancesTest, WorkedEntries) {
    struct Case { std::int16_t year; std::int16_t t; std::string_view name; HebrewDate date;
                  PostponementMark mark; CommonDate common; std::string_view weekday; };
    const Case cases[] = {
        // 5750: 13 Adar is Shabbat; the fast is advanced, Purim stays.
        {5750, 6,  "Fast of Esther",   {6, 11, 5750},  AdvancedMark,  {3, 8, 1990}, "Thursday"},
        {5750, 6,  "Purim",            {6, 14, 5750},  NoMark,        {3, 11, 1990}, "Sunday"},
        // 1 Tishri on Thursday puts 3 Tishri on Shabbat.
        {5667, 1,  "Fast of Gedaliah", {1, 4, 5667},   PostponedMark, {9, 23, 1906}, "Sunday"},
        // Yom Ha'Atzmaut: listed from 5709, moved back from Shabbat in 5710.
        {5709, 8,  "Yom Ha'Atzmaut",   {8, 5, 5709},   NoMark,        {5, 4, 1949}, "Wednesday"},
        {5710, 8,  "Yom Ha'Atzmaut",   {8, 3, 5710},   AdvancedMark,  {4, 20, 1950}, "Thursday"},
        {5710, 8,  "Lag B'Omer",       {8, 18, 5710},  NoMark,        {5, 5, 1950}, "Friday"},
        // Yom HaShoah from 5711, a leap year: Nisan is month 8.
        {5711, 8,  "Yom HaShoah",      {8, 27, 5711},  NoMark,        {5, 3, 1951}, "Thursday"},
    };
    for (const auto& c : cases) {
        const auto entries = observancesOfMonth(c.year, c.t);
        const ObservanceEntry* e = findEntry(entries, c.name);
        ASSERT_NE(e, nullptr) << c.name << " " << c.year;
        EXPECT_EQ(e->date, c.date) << c.name << " " << c.year;
        EXPECT_EQ(e->mark, c.mark) << c.name << " " << c.year;
        EXPECT_EQ(e->common, c.common) << c.name << " " << c.year;
        EXPECT_EQ(e->weekday, c.weekday) << c.name << " " << c.year;
    }
    EXPECT_FALSE(listed(5710, 7, "Yom HaShoah"));
    EXPECT_FALSE(listed(5708, 9, "Yom Ha'Atzmaut"));   // a leap year: Iyar is month 9
}

TEST(ObservancesTest, MonthsWithoutEntries) {
    struct Case { std::int16_t year; std::int16_t t; };
    const Case cases[] = {
        {5752, 6},    // Adar I
        {5752, 13},   // Elul of a leap year
        {5750, 12},   // Elul
        {5750, 13},   // a common year has no month 13
        {5750, 2},    // Heshvan
        {5752, 2},
        {5750, 0},
        {5750, 14},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(observancesOfMonth(c.year, c.t).empty()) << c.year << " month " << c.t;
    }
}

// Before 5709 Yom Ha'Atzmaut is not listed, even in years where its day is
// Shabbat; the mark of its move must not reach Lag B'Omer.
TEST(ObservancesTest, ShabbatFifthOfIyarBeforeYomHaAtzmaut) {
    for (const int y : {5663, 5670, 5683, 5687, 5690}) {
        const auto year = static_cast<std::int16_t>(y);
        const auto iyar = static_cast<std::int16_t>(8 + isLeapYear(year));
        ASSERT_EQ(weekdayName(dayNumberOf({iyar, 5, year})), "Shabbat") << year;
        const auto entries = observancesOfMonth(year, iyar);
        ASSERT_EQ(entries.size(), 1u) << year;
        EXPECT_EQ(entries[0].name, "Lag B'Omer") << year;
        EXPECT_EQ(entries[0].date, (HebrewDate{iyar, 18, year})) << year;
        EXPECT_EQ(entries[0].mark, NoMark) << year;
    }
}

// Every year of the range: the count by year, calendar order, the month
// each entry was asked for, and every move and mark.
TEST(ObservancesTest, EveryYear) {
    const std::set<std::string_view> movable = {"Fast of Gedaliah", "Fast of Tevet",
                                                "Fast of Esther", "Yom Ha'Atzmaut",
                                                "Fast of Tammuz", "Fast of Tisha B'Av"};
    for (std::int16_t year = FirstHebrewYear; year <= LastHebrewYear; ++year) {
        std::size_t count = 0;
        DayNumber previous{};
        for (std::int16_t t = 1; t <= 13; ++t) {
            for (const auto& e : observancesOfMonth(year, t)) {
                ++count;
                const std::string where = std::string(e.name) + " " + std::to_string(year);
                ASSERT_LE(e.name.size(), static_cast<std::size_t>(ObservanceNameLength));
                ASSERT_EQ(e.date.year, year) << where;
                ASSERT_EQ(e.date.month, t) << where;
                ASSERT_TRUE(isValidHebrewDate(e.date)) << where;
                ASSERT_EQ(e.common, hebrewToCommonDate(e.date)) << where;
                const DayNumber j = dayNumber(e.common);
                ASSERT_EQ(e.weekday, weekdayName(j)) << where;
                ASSERT_GT(j, previous) << where;
                previous = j;

                if (!movable.contains(e.name)) {
                    ASSERT_EQ(e.mark, NoMark) << where;
                    continue;
                }
                ASSERT_NE(e.weekday, "Shabbat") << where;
                if (e.mark == PostponedMark) {
                    // Sunday, the day after the Shabbat it was moved from.
                    ASSERT_EQ(e.weekday, "Sunday") << where;
                    ASSERT_EQ(weekdayName(dayNumberOf({e.date.month, e.date.day - 1, year})),
                              "Shabbat") << where;
                } else if (e.mark == AdvancedMark) {
                    // Thursday, two days before the Shabbat it was moved from.
                    ASSERT_EQ(e.weekday, "Thursday") << where;
                    ASSERT_EQ(weekdayName(dayNumberOf({e.date.month, e.date.day + 2, year})),
                              "Shabbat") << where;
                } else {
                    ASSERT_EQ(e.mark, NoMark) << where;
                }
                // 10 Tevet is never Shabbat in the range.
                if (e.name == "Fast of Tevet") {
                    ASSERT_EQ(e.mark, NoMark) << where;
                }
            }
        }
        const std::size_t expected = year >= 5711 ? 18 : year >= 5709 ? 17 : 16;
        ASSERT_EQ(count, expected) << year;
    }
}

}  // namespace
}  // namespace tavorin
