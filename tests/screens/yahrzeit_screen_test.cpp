// The yahrzeit dates screen through the whole program: the two prompts, the
// list in two columns, the menu and the printed list of 50 years.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "list_screens_support.h"
#include "replay_harness.h"

namespace tavorin::testing {
namespace {

std::string yahrzeitOf(const std::string& death, const std::string& start) {
    return std::string(PastTitle) + "Y" + typed(death) + typed(start);
}

// A death on 30 Heshvan 5759, listed from 1999: 30 Heshvan in the years
// whose Heshvan is long, else 1 Kislev, because Heshvan 5760 had 30 days.
// The first four dates as worked through in the rules; all 30 checked with
// hebcal: each is 30 Heshvan, or 1 Kislev after a 29 Heshvan.
const std::vector<std::string> Screen5759 = {
    "                Common date of death (mm dd yyyy)? 11-19-1998                 ",
    "                    Common year to start (1900-2150)? 1999                    ",
    "                    November 19, 1998 ==> Heshvan 30, 5759                    ",
    "     1999  Tuesday    November   9          2014  Sunday     November  23     ",
    "     2000  Tuesday    November  28          2015  Thursday   November  12     ",
    "     2001  Friday     November  16          2016  Thursday   December   1     ",
    "     2002  Tuesday    November   5          2017  Sunday     November  19     ",
    "     2003  Tuesday    November  25          2018  Thursday   November   8     ",
    "     2004  Sunday     November  14          2019  Thursday   November  28     ",
    "     2005  Friday     December   2          2020  Tuesday    November  17     ",
    "     2006  Tuesday    November  21          2021  Friday     November   5     ",
    "     2007  Sunday     November  11          2022  Thursday   November  24     ",
    "     2008  Friday     November  28          2023  Tuesday    November  14     ",
    "     2009  Tuesday    November  17          2024  Sunday     December   1     ",
    "     2010  Sunday     November   7          2025  Friday     November  21     ",
    "     2011  Sunday     November  27          2026  Tuesday    November  10     ",
    "     2012  Thursday   November  15          2027  Tuesday    November  30     ",
    "     2013  Sunday     November   3          2028  Sunday     November  19     ",
};

TEST(YahrzeitScreenTest, ThirtiethOfHeshvan5759From1999) {
    const auto r = runReplay(yahrzeitOf("11-19-1998", "1999") + "{Snap}", {"--attrs"});
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(2, 34, 14), "YAHRZEIT DATES");
    for (std::size_t i = 0; i < Screen5759.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        EXPECT_EQ(s.text(row, 2, 78), Screen5759[i]) << "row " << row;
    }
    EXPECT_EQ(s.text(22, 27, 27), "Press any key to proceed...");
    EXPECT_EQ(s.attr(6, 2), 0x70);    // the result row, black on white
    EXPECT_EQ(s.attr(6, 1), 0x1F);
    EXPECT_EQ(s.attr(7, 2), 0x70);
    EXPECT_EQ(s.attr(21, 79), 0x70);
    EXPECT_EQ(s.attr(21, 80), 0x1F);
}

TEST(YahrzeitScreenTest, SixteenthEntryAtRow7Column41AndThirtiethAtRow21) {
    const auto r = runReplay(yahrzeitOf("11-19-1998", "1999") + "{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(7, 41, 39), "     2014  Sunday     November  23     ");
    EXPECT_EQ(s.text(21, 41, 39), "     2028  Sunday     November  19     ");
    EXPECT_EQ(s.text(7, 2, 39), "     1999  Tuesday    November   9     ");
}

TEST(YahrzeitScreenTest, ListBeginsWithTheHebrewYearThatStartsInTheAutumnOfTheStartYear) {
    // 11 Adar 5750 (a spring death) from 1990: the first listed year is 5751.
    const auto r = runReplay(yahrzeitOf("03-08-1990", "1990") + "{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0].text(6, 2, 78).find("March 8, 1990 ==> Adar 11, 5750"), 23u);
    EXPECT_EQ(r.dumps[0].text(7, 7, 4), "1991");
    // Nothing on or before the death: a start year before it, or an autumn
    // death (12 Tishri 5751) with the year offered, lists from the first
    // anniversary; a late death lists only up to 5960.
    struct Case { const char* death; const char* start; const char* first; int rows; };
    const Case cases[] = {
        {"03-08-1990", "1900", "1991", 30},
        {"10-01-1990", "1990", "1991", 30},
        {"10-01-2195", "2150", "2196", 5},
    };
    for (const Case& c : cases) {
        const auto e = runReplay(yahrzeitOf(c.death, c.start) + "{Snap}");
        ASSERT_GE(e.dumps.size(), 1u);
        const ScreenDump& s = e.dumps[0];
        EXPECT_EQ(s.text(7, 7, 4), c.first) << c.death;
        for (int k = 0; k < 30; ++k) {
            const int row = 7 + k % 15, column = k < 15 ? 7 : 46;
            EXPECT_EQ(s.text(row, column, 4) != "    ", k < c.rows) << c.death << " line " << k + 1;
        }
    }
}

TEST(YahrzeitScreenTest, PromptsStartFromTheCurrentDateAndTheYearOfDeath) {
    const auto r = runReplay(std::string(PastTitle) + "Y{Snap}{Enter}{Snap}",
                             {"--today", "03-08-1990"});
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0].text(4, 53, 10), "03-08-1990");
    EXPECT_EQ(r.dumps[1].text(5, 56, 4), "1990");
}

TEST(YahrzeitScreenTest, AnotherDateOffersTheLastDateOfDeath) {
    const auto r = runReplay(yahrzeitOf("11-19-1998", "1999") + " A{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(4, 53, 10), "11-19-1998");
    // The frame was drawn afresh: no old list is left.
    EXPECT_EQ(s.find("November 19, 1998 ==>"), 0);
    EXPECT_EQ(s.find("2014"), 0);
}

TEST(YahrzeitScreenTest, RejectedDateStaysInTheFieldForCorrection) {
    const auto r = runReplay(std::string(PastTitle) + "Y" + typed("02-30-1999") + "{Snap} {Snap}");
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_NE(r.dumps[0].find("That is an invalid date"), 0);
    EXPECT_EQ(r.dumps[1].find("That is an invalid date"), 0);
    EXPECT_EQ(r.dumps[1].text(4, 53, 10), "02-30-1999");
}

TEST(YahrzeitScreenTest, StartYearRange) {
    struct Case { const char* death; const char* start; bool accepted; };
    const Case cases[] = {
        {"01-01-1900", "1900", true},  {"12-31-2200", "2150", true},
        {"06-01-1990", "1899", false}, {"06-01-1990", "2151", false},
        {"06-01-1990", "    ", false}, {"06-01-1990", "abcd", false},
        {"06-01-1990", "9e99", false},  // beyond 16 bits: rejected, not a crash
        {"06-01-1990", "2e3 ", true},   // read as far as it forms a number
    };
    for (const Case& c : cases) {
        const auto r = runReplay(yahrzeitOf(c.death, c.start) + "{Snap}");
        ASSERT_EQ(r.status, 0) << c.start;
        ASSERT_GE(r.dumps.size(), 1u) << c.start;
        EXPECT_EQ(r.dumps[0].find("==>") != 0, c.accepted) << c.start;
        EXPECT_EQ(r.dumps[0].find("Invalid Year!") != 0, !c.accepted) << c.start;
    }
}

// The start year offered is the year of death up to 2150, and Enter takes it.
TEST(YahrzeitScreenTest, OfferedStartYearIsAlwaysAccepted) {
    struct Case { const char* death; const char* offered; const char* result; };
    const Case cases[] = {
        {"01-01-1900", "1900", "January 1, 1900 ==>"},
        {"11-19-1998", "1998", "November 19, 1998 ==>"},
        {"12-31-2150", "2150", "December 31, 2150 ==>"},
        {"01-01-2151", "2150", "January 1, 2151 ==>"},
        {"05-05-2160", "2150", "May 5, 2160 ==>"},
        {"12-31-2200", "2150", "December 31, 2200 ==>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.death);
        const auto r = runReplay(std::string(PastTitle) + "Y" + typed(c.death) + "{Snap}{Enter}{Snap}");
        ASSERT_GE(r.dumps.size(), 2u);
        EXPECT_EQ(r.dumps[0].text(5, 56, 4), c.offered);
        EXPECT_EQ(r.dumps[1].find("Invalid Year!"), 0);
        EXPECT_NE(r.dumps[1].find(c.result), 0);
    }
}

TEST(YahrzeitScreenTest, MenuOpensOnMainMenuEveryTime) {
    // After information, Enter at once is "Main Menu".
    const auto r = runReplay(yahrzeitOf("11-19-1998", "1999") + " I{Snap} {Enter}{Snap}");
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_NE(r.dumps[0].find("INFORMATION"), 0);
    EXPECT_NE(r.dumps[1].find("MAIN MENU SELECTIONS"), 0);
}

TEST(YahrzeitScreenTest, DateOfDeathIsHandedOnToTheOtherScreens) {
    const auto r = runReplay(yahrzeitOf("11-19-1998", "2005") + " {Esc}O{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0].text(4, 61, 4), "1998");
}

// A list line as the rules give it: the year right-aligned in 4 after 5
// blanks, the weekday in 10, the month in 9, the day in 2, 5 blanks.
std::string entryLine(const YahrzeitEntry& e) {
    char line[64];
    std::snprintf(line, sizeof line, "     %4d  %-10.*s %-9.*s %2d     ", e.commonYear,
                  static_cast<int>(e.weekday.size()), e.weekday.data(),
                  static_cast<int>(e.monthName.size()), e.monthName.data(), e.dayOfMonth);
    return line;
}

TEST(YahrzeitScreenTest, PrintedListIsTheWholeByteStream) {
    PrinterFile printer;
    const auto r = runReplay(yahrzeitOf("11-19-1998", "1999") + "{Snap} P{Snap}",
                             {"--printer", printer.path()});
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_NE(r.dumps[1].find("MAKE SELECTION"), 0);
    EXPECT_EQ(r.dumps[1].find("Printing..."), 0);
    EXPECT_EQ(r.dumps[1].find("Press any key"), 0);

    // Entries 1 to 30 are those on the screen; 31 to 50 come from the
    // engine (Hebrew years 5790 to 5809).
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) {
        lines.push_back(r.dumps[0].text(7 + i % 15, i < 15 ? 2 : 41, 39));
    }
    const auto entries =
        yahrzeitList(makeYahrzeitBasis(HebrewDate{2, 5759, 30}), 1999, 50);
    ASSERT_EQ(entries.size(), 50u);
    for (int i = 30; i < 50; ++i) lines.push_back(entryLine(entries[static_cast<std::size_t>(i)]));
    EXPECT_EQ(lines[0], "     1999  Tuesday    November   9     ");
    EXPECT_EQ(lines[29], entryLine(entries[29]));

    const std::string result = "November 19, 1998 ==> Heshvan 30, 5759";   // 38: 20 blanks
    std::string expected = "\n\n\n\r\n" + blanks(33) + "YAHRZEIT DATES\n\r\n" + blanks(19) +
                           "For:___________________________________\n\r\n" + blanks(20) +
                           result + "\n\r\n";
    for (const std::string& line : lines) expected += blanks(19) + line + "\r\n";
    expected += "\f";
    EXPECT_EQ(printer.bytes(), expected);
}

}  // namespace
}  // namespace tavorin::testing
