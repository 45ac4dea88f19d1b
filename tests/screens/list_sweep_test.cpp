// Sweeps of the list screens through the whole program: what the screen
// shows, read back cell by cell, against the engine's lists laid out here
// column by column. Each sweep is one replay run with a dump per list.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "list_screens_support.h"
#include "replay_harness.h"
#include "words/date_text.h"

namespace tavorin::testing {
namespace {

std::string cut(std::string_view text) { return std::string(text); }

// An observance line: name in 18, Hebrew month in 7, day in 2, year, mark,
// weekday in 9, common month in 9, day in 2, year.
std::string observanceLine(const ObservanceEntry& e, std::int16_t year) {
    char line[96];
    std::snprintf(line, sizeof line, "     %-18s %-7s %2d, %4d%s %-9s   %-9s %2d, %4d    ",
                  cut(e.name).c_str(),
                  cut(monthName(year, e.date.month)).c_str(),
                  static_cast<int>(e.date.day), e.date.year, cut(e.mark).c_str(),
                  cut(e.weekday).c_str(), cut(commonMonthName(e.common.month)).c_str(),
                  e.common.day, e.common.year);
    return line;
}

std::string yahrzeitLine(const YahrzeitEntry& e) {
    char line[64];
    std::snprintf(line, sizeof line, "     %4d  %-10s %-9s %2d     ", e.commonYear,
                  cut(e.weekday).c_str(), cut(e.monthName).c_str(), e.dayOfMonth);
    return line;
}

TEST(ListSweepTest, ObservancesOfEveryHebrewYear) {
    std::string script = std::string(PastTitle) + "O" + typed("5660") + "{Snap}";
    for (int y = 5661; y <= LastHebrewYear; ++y) script += " N{Enter}{Snap}";
    const auto r = runReplay(script);
    ASSERT_EQ(r.dumps.size(), 302u);   // one per year, and the last screen

    for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; ++y) {
        const ScreenDump& s = r.dumps[static_cast<std::size_t>(y - FirstHebrewYear)];
        std::vector<std::string> lines;
        for (std::int16_t t = 1; t <= 13; ++t) {
            for (const ObservanceEntry& e : observancesOfMonth(y, t)) {
                lines.push_back(observanceLine(e, y));
            }
        }
        ASSERT_GE(lines.size(), 16u) << y;
        ASSERT_LE(lines.size(), 18u) << y;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int row = 4 + static_cast<int>(i);
            ASSERT_EQ(s.text(row, 2, 78), lines[i]) << y << " row " << row;
        }
        for (int row = 4 + static_cast<int>(lines.size()); row <= 21; ++row) {
            ASSERT_EQ(s.text(row, 2, 78), blanks(78)) << y << " row " << row;
        }
    }
}

struct Death {
    CommonDateText date;
    std::int16_t startYear;
};

// Random deaths over the whole range, and the dates whose month or day some
// years lack: 30 Heshvan, 30 Kislev, Adar I and Adar II, Elul of a leap year.
std::vector<Death> sampledDeaths() {
    std::mt19937 random(5759);
    std::uniform_int_distribution<int> startYear(FirstCommonYear, 2150);
    const DayNumber first = dayNumber("01-01-1900"), last = dayNumber("12-31-2200");
    std::uniform_int_distribution<std::int32_t> day(first.value(), last.value());
    std::uniform_int_distribution<int> hebrewYear(5661, 5960);

    std::vector<Death> deaths;
    for (int i = 0; i < 200; ++i) {
        deaths.push_back({dateFromDayNumber(DayNumber{day(random)}), static_cast<std::int16_t>(startYear(random))});
    }
    const HebrewDate awkward[] = {{2, 30, 0}, {3, 30, 0}, {6, 30, 0}, {7, 15, 0}, {13, 10, 0}};
    while (deaths.size() < 400) {
        for (HebrewDate d : awkward) {
            d.year = static_cast<std::int16_t>(hebrewYear(random));
            const bool leapMonth = d.month == 7 || d.month == 13 || d.month == 6;
            if (leapMonth && !isLeapYear(d.year)) continue;
            if (!isValidHebrewDate(d)) continue;
            deaths.push_back({hebrewToCommon(d), static_cast<std::int16_t>(startYear(random))});
        }
    }
    return deaths;
}

TEST(ListSweepTest, YahrzeitListsOfSampledDeaths) {
    const std::vector<Death> deaths = sampledDeaths();
    std::string script = std::string(PastTitle) + "Y";
    for (std::size_t i = 0; i < deaths.size(); ++i) {
        if (i > 0) script += " A";
        script += typed(deaths[i].date) + typed(std::to_string(deaths[i].startYear)) + "{Snap}";
    }
    const auto r = runReplay(script);
    ASSERT_EQ(r.dumps.size(), deaths.size() + 1);

    for (std::size_t i = 0; i < deaths.size(); ++i) {
        const Death& d = deaths[i];
        const ScreenDump& s = r.dumps[i];
        const HebrewDate death = commonToHebrew(d.date);
        const std::string result = longCommonDate(d.date) + " ==> " + longHebrewDate(death);
        ASSERT_NE(s.row(6).find(result), std::string::npos) << d.date;
        const auto entries = yahrzeitList(makeYahrzeitBasis(death), d.startYear, 30);
        // From the first anniversary at the earliest, and up to 5960.
        const int first = std::max(d.startYear + HebrewYearOffset + 1, death.year + 1);
        const int lines = std::clamp(LastHebrewYear - first + 1, 0, 30);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(lines)) << d.date;
        if (lines > 0) {
            ASSERT_EQ(entries.front().date.year, first) << d.date;
        }
        for (int k = 0; k < 30; ++k) {
            const int row = 7 + k % 15, column = k < 15 ? 2 : 41;
            const std::string expected = k < lines
                                             ? yahrzeitLine(entries[static_cast<std::size_t>(k)])
                                             : std::string(39, ' ');
            ASSERT_EQ(s.text(row, column, 39), expected)
                << d.date << " from " << d.startYear << " entry " << k + 1;
        }
    }
}

}  // namespace
}  // namespace tavorin::testing
