// Many conversions in one run: result lines against the engine over dates
// spread across the range, and long runs of "Another date" that must leave
// the page stack where it began.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/memory_console.h"
#include "engine/engine.h"
#include "replay_harness.h"
#include "screens/program.h"
#include "tools/replay_script.h"
#include "words/date_text.h"

namespace tavorin::testing {
namespace {

std::string typed(std::string_view text, std::size_t width) {
    std::string field(text);
    if (field.size() < width) field.resize(width, ' ');
    return "{Home}" + field + "{Enter}";
}

std::string insideRow(const ScreenDump& s, int row) {
    std::string t = s.text(row, 2, 78);
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// Every 53rd day from 01-01-1900 to 12-31-2200, so that every day of the
// month and every weekday comes round, and both ends.
std::vector<CommonDateText> sampleDates() {
    const DayNumber first = dayNumber("01-01-1900");
    const DayNumber last = dayNumber("12-31-2200");
    std::vector<CommonDateText> dates;
    for (DayNumber n = first; n <= last; n += 53) dates.push_back(dateFromDayNumber(n));
    dates.push_back(dateFromDayNumber(last));
    return dates;
}

// The date as a user might type it: no leading zeros, mixed separators.
std::string asTyped(int month, int day, int year, std::size_t i) {
    static const char separators[] = {' ', '/', '-', '.'};
    const char sep = separators[i % 4];
    return std::to_string(month) + sep + std::to_string(day) + sep + std::to_string(year);
}

constexpr std::size_t Batch = 400;

TEST(ConversionSweepTest, CommonToHebrewAgreesWithTheEngine) {
    const std::vector<CommonDateText> dates = sampleDates();
    ASSERT_GE(dates.size(), 2000u);
    for (std::size_t start = 0; start < dates.size(); start += Batch) {
        const std::size_t end = std::min(dates.size(), start + Batch);
        std::string keys = std::string(PastTitle) + "c";
        for (std::size_t i = start; i < end; ++i) {
            const CommonDateText& d = dates[i];
            keys += typed(asTyped(monthOf(d), dayOf(d), yearOf(d), i), 10) + "{Snap}xa\n";
        }
        const auto r = runReplay(keys);
        ASSERT_EQ(r.status, 0);
        ASSERT_GE(r.dumps.size(), end - start);
        for (std::size_t i = start; i < end; ++i) {
            const CommonDateText& d = dates[i];
            EXPECT_EQ(insideRow(r.dumps[i - start], 7),
                      longCommonDate(d) + " ==> " + longHebrewDate(commonToHebrew(d)));
        }
    }
}

TEST(ConversionSweepTest, HebrewToCommonGivesTheSampledDateBack) {
    struct Sample {
        CommonDateText common;
        HebrewDate hebrew;
    };
    std::vector<Sample> samples;
    for (const CommonDateText& d : sampleDates()) {
        const HebrewDate h = commonToHebrew(d);
        if (h.year <= LastHebrewYear) samples.push_back({d, h});
    }
    ASSERT_GE(samples.size(), 2000u);
    for (std::size_t start = 0; start < samples.size(); start += Batch) {
        const std::size_t end = std::min(samples.size(), start + Batch);
        std::string keys = std::string(PastTitle) + "h";
        for (std::size_t i = start; i < end; ++i) {
            const HebrewDate& h = samples[i].hebrew;
            const std::string year = std::to_string(h.year);
            const std::string date = asTyped(h.month, h.day, h.year, i);
            keys += typed(year, 4) + typed(date.substr(0, date.size() - 5), 5) + "{Snap}xa\n";
        }
        const auto r = runReplay(keys);
        ASSERT_EQ(r.status, 0);
        ASSERT_GE(r.dumps.size(), end - start);
        for (std::size_t i = start; i < end; ++i) {
            EXPECT_EQ(insideRow(r.dumps[i - start], 10),
                      longHebrewDate(samples[i].hebrew) + " ==> " +
                          longCommonDate(samples[i].common));
        }
    }
}

// How the user leaves each result: the menu keys in turn, Information among
// them (it returns to the menu), Next and Last year confirmed with Enter.
const char* const Leaving[] = {"a", "{Esc}", "ixa", "n", "l", "{Down}{Enter}"};

// Dates up to 2188, none a 29 February, so that Next and Last year stay valid.
std::string commonRound(std::size_t i) {
    DayNumber n = dayNumber("01-01-1900") + static_cast<int>(i) * 211;
    if (dateFromDayNumber(n).starts_with("02-29")) ++n;
    const CommonDateText d = dateFromDayNumber(n);
    return typed(asTyped(monthOf(d), dayOf(d), yearOf(d), i), 10) + "x";
}
std::string hebrewRound(std::size_t i) {
    const std::int16_t year = static_cast<std::int16_t>(FirstHebrewYear + i % 300);
    return typed(std::to_string(year), 4) + typed(std::to_string(i % 12 + 1) + " " +
                                                      std::to_string(i % 29 + 1), 5) + "x";
}

TEST(ConversionLoopTest, FiveHundredConversionsEachAndTheMainMenuAsBefore) {
    std::string keys = std::string(PastTitle) + "{Snap}c";
    for (std::size_t i = 0; i < 500; ++i) {
        keys += commonRound(i) + Leaving[i % 6];
        // Next and Last year fill the field; Enter takes it (inside the range).
        keys += (i % 6 == 3 || i % 6 == 4) ? "{Enter}xa" : "";
        keys += "\n";
    }
    keys += commonRound(500) + "m{Snap}h";
    for (std::size_t i = 0; i < 500; ++i) keys += hebrewRound(i) + "a\n";
    keys += hebrewRound(500) + "m{Snap}c{Enter}{Snap}x{Snap}";

    const auto r = runReplay(keys, {"--attrs"});
    ASSERT_EQ(r.status, 0);
    ASSERT_GE(r.dumps.size(), 5u);
    const ScreenDump& fresh = r.dumps[0];
    ASSERT_NE(fresh.find("MAIN MENU SELECTIONS"), 0);
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.dumps[k].rows, fresh.rows);
        // The menu reopens on the screen just left: after the Hebrew screen
        // its second item (row 9) is lit instead of the first.
        for (int row = 1; row <= 25; ++row) {
            if (k == 2 && (row == 8 || row == 9)) continue;
            EXPECT_EQ(r.dumps[k].attrs[static_cast<std::size_t>(row - 1)],
                      fresh.attrs[static_cast<std::size_t>(row - 1)]) << row;
        }
    }
    EXPECT_EQ(r.dumps[2].attrs[8], fresh.attrs[7]);
    // Still room for both panels and the menu.
    EXPECT_NE(r.dumps[3].find("Press any key to proceed..."), 0);
    EXPECT_NE(r.dumps[4].find("MAKE SELECTION"), 0);
    EXPECT_NE(r.dumps[4].find(" Sun Mon Tue"), 0);
}

// The same kind of run on the memory console in this process, where the
// visible page can be asked: three pages over the frame at every menu, and
// page 1 (the main menu over the frame) at the end.
TEST(ConversionLoopTest, EveryMenuStandsThreePagesOverTheFrame) {
    EXPECT_EXIT(
        {
            MemoryConsole console;
            std::vector<std::string> rounds;
            rounds.push_back(std::string(PastTitle) + "c" + commonRound(0));
            for (std::size_t i = 1; i < 300; ++i) {
                const std::size_t how = i % 6;
                std::string round = Leaving[how];
                if (how == 3 || how == 4) round += "{Enter}x";
                else round += commonRound(i);
                rounds.push_back(round);
            }
            rounds.push_back("mh" + hebrewRound(0));
            for (std::size_t i = 1; i < 300; ++i) rounds.push_back(Leaving[i % 6] + hebrewRound(i));
            // Next and Last year in the Hebrew loop: both prompts confirmed.
            rounds.push_back("n{Enter}{Enter}x");
            rounds.push_back("m");

            std::size_t next = 0;
            int wrongMenus = 0;
            console.onScriptEnd = [&](MemoryConsole& c) {
                const int page = c.screen().visiblePage();
                if (next == rounds.size()) {
                    std::fprintf(stderr, "menus off page 3: %d; main menu on page %d\n",
                                 wrongMenus, page);
                    std::exit(0);
                }
                if (next > 0 && page != 3) ++wrongMenus;
                queueScript(rounds[next++], c);
            };
            runProgram(console);
        },
        ::testing::ExitedWithCode(0), "menus off page 3: 0; main menu on page 1\n");
}

}  // namespace
}  // namespace tavorin::testing
