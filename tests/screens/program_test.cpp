// Start-up, the title picture, the main menu, the information window and the
// ways out, through the whole program on the replay console.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay_harness.h"
#include "words/version.h"

namespace tavorin::testing {
namespace {

constexpr std::uint8_t attr(int fg, int bg) { return static_cast<std::uint8_t>(bg << 4 | fg); }

// A glyph n times over, as UTF-8.
std::string repeated(const char* glyph, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += glyph;
    return t;
}

TEST(TitleScreenTest, EveryCellAsDrawn) {
    const auto r = runReplay("{Snap}", {"--attrs"});
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps.front();
    EXPECT_EQ(s.row(1), "╔" + repeated("╦", 78) + "╗");
    EXPECT_EQ(s.text(2, 1, 2), "╠╬");
    EXPECT_EQ(s.text(2, 79, 2), "╬╣");
    EXPECT_EQ(s.text(12, 1, 2), "╠╣");
    EXPECT_EQ(s.text(12, 79, 2), "╠╣");
    EXPECT_EQ(s.text(24, 3, 3), "╦╦╦");
    EXPECT_EQ(s.text(25, 1, 2), "╚╩");
    EXPECT_EQ(s.text(16, 35, 12), VersionLine);
    EXPECT_EQ(s.text(17, 34, 14), "Tishri 1, 5750");
    EXPECT_EQ(s.text(13, 39, 2), "by");

    // Each region's colour, sampled at its corners: blanks in a background
    // colour, full blocks in a bright one. The text is black on white.
    struct Sample { int row, column; std::string glyph; std::uint8_t attr; };
    const std::string blank = " ", block = "█";
    const Sample samples[] = {
        {1, 1, "╔", attr(15, 1)},   {24, 80, "╣", attr(15, 1)},                    // frame
        {3, 3, blank, attr(0, 1)},  {23, 78, blank, attr(0, 1)},  {4, 17, blank, attr(0, 1)},
        {5, 17, block, attr(9, 1)}, {21, 63, block, attr(9, 1)},                   // outer band
        {6, 20, block, attr(14, 6)}, {20, 60, block, attr(14, 6)}, {7, 23, block, attr(14, 6)},
        {7, 24, block, attr(8, 0)}, {7, 56, block, attr(8, 0)},                    // ornaments
        {8, 23, block, attr(8, 0)}, {18, 57, block, attr(8, 0)}, {19, 25, block, attr(8, 0)},
        {19, 26, block, attr(14, 6)},
        {9, 23, block, attr(15, 7)}, {17, 57, block, attr(15, 7)},                 // bars
        {9, 27, blank, attr(0, 7)}, {17, 53, blank, attr(0, 7)}, {16, 35, "V", attr(0, 7)},
    };
    for (const auto& p : samples) {
        EXPECT_EQ(s.text(p.row, p.column, 1), p.glyph) << p.row << "," << p.column;
        EXPECT_EQ(s.attr(p.row, p.column), p.attr) << p.row << "," << p.column;
    }
}

TEST(StartUpTest, PauseEndsOnAKeyThatIsUsedUp) {
    // "q" would quit in the main menu; during the pause it only ends the pause.
    const auto r = runReplay("q{Snap}");
    EXPECT_EQ(r.status, 0);
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_NE(r.dumps[0].find("MAIN MENU SELECTIONS"), 0);
}

TEST(StartUpTest, PauseEndsAfterAboutTenSeconds) {
    const auto r = runReplay("{Wait:9.4}{Snap}{Wait:1.2}{Snap}", {"--clock", "43200.4"});
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0].find("MAIN MENU SELECTIONS"), 0);
    EXPECT_EQ(r.dumps[0].text(16, 35, 12), VersionLine);
    EXPECT_NE(r.dumps[1].find("MAIN MENU SELECTIONS"), 0);
}

TEST(StartUpTest, PauseOverMidnightStillEnds) {
    const auto r = runReplay("{Wait:11}{Snap}", {"--clock", "86395"});
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_NE(r.dumps[0].find("MAIN MENU SELECTIONS"), 0);
}

TEST(MainMenuTest, FrameTitleAndStatusRow) {
    const auto r = runReplay(std::string(PastTitle) + "{Snap}", {"--today", "03-08-1990"});
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    const std::string inside(78, ' ');
    const auto line = [](const char* left, const char* fill, const char* right) {
        return left + repeated(fill, 78) + right;
    };
    EXPECT_EQ(s.row(1), line("╔", "═", "╗"));
    EXPECT_EQ(s.row(3), line("╟", "─", "╢"));
    EXPECT_EQ(s.row(4), "║" + inside + "║");
    EXPECT_EQ(s.row(23), line("╟", "─", "╢"));
    EXPECT_EQ(s.row(25), line("╚", "═", "╝"));
    // Weekday centred, the common date from column 3, the Hebrew date ending
    // in column 78.
    EXPECT_EQ(s.row(24), "║ March 8, 1990" + std::string(21, ' ') + "Thursday" +
                             std::string(21, ' ') + "Adar 11, 5750 ║");
}

TEST(MainMenuTest, StatusRowOfTheNewYear) {
    const auto r = runReplay(std::string(PastTitle) + "{Snap}", {"--today", "09-30-1989"});
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.row(2), "║" + repeated("≡", 35) + "TAVORIN" + repeated("≡", 36) + "║");
    EXPECT_EQ(s.text(24, 3, 18), "September 30, 1989");
    EXPECT_EQ(s.text(24, 37, 7), "Shabbat");
    EXPECT_EQ(s.text(24, 65, 14), "Tishri 1, 5750");
    EXPECT_EQ(s.text(7, 23, 37), "╔═══════MAIN MENU SELECTIONS════════╗");
}

// Row 24 as drawMainFrame lays it out: the weekday centred, the common date
// from column 3, the Hebrew date ending in column 78.
std::string statusRow(const std::string& common, const std::string& weekday,
                      const std::string& hebrew) {
    std::string inside(78, ' ');
    inside.replace((78 - weekday.size()) / 2, weekday.size(), weekday);
    inside.replace(1, common.size(), common);
    inside.replace(77 - hebrew.size(), hebrew.size(), hebrew);
    return "║" + inside + "║";
}

// A clock outside 1900-2200 shows its own common date and weekday with the
// Hebrew date blank, and the screens start from the nearer end of the range,
// which Enter accepts.
TEST(MainMenuTest, SystemDateOutsideTheRange) {
    struct Case {
        const char* today;
        const char* common;
        const char* weekday;
        const char* hebrew;      // on the status row
        const char* startDate;   // the date the screens start from
        const char* result;      // the conversion of it
    };
    const Case cases[] = {
        {"01-01-0001", "January 1, 1", "Monday", "", "01-01-1900",
         "January 1, 1900 ==> Shevat 1, 5660"},
        {"01-01-1890", "January 1, 1890", "Wednesday", "", "01-01-1900",
         "January 1, 1900 ==> Shevat 1, 5660"},
        {"09-04-1899", "September 4, 1899", "Monday", "", "01-01-1900",
         "January 1, 1900 ==> Shevat 1, 5660"},
        {"12-31-1899", "December 31, 1899", "Sunday", "", "01-01-1900",
         "January 1, 1900 ==> Shevat 1, 5660"},
        {"01-01-1900", "January 1, 1900", "Monday", "Shevat 1, 5660", "01-01-1900",
         "January 1, 1900 ==> Shevat 1, 5660"},
        {"12-31-2200", "December 31, 2200", "Wednesday", "Tevet 24, 5961", "12-31-2200",
         "December 31, 2200 ==> Tevet 24, 5961"},
        {"01-01-2201", "January 1, 2201", "Thursday", "", "12-31-2200",
         "December 31, 2200 ==> Tevet 24, 5961"},
        {"06-15-2210", "June 15, 2210", "Friday", "", "12-31-2200",
         "December 31, 2200 ==> Tevet 24, 5961"},
        {"12-31-9999", "December 31, 9999", "Friday", "", "12-31-2200",
         "December 31, 2200 ==> Tevet 24, 5961"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        const auto r = runReplay(std::string(PastTitle) + "{Snap}c{Snap}{Enter}{Snap}",
                                 {"--today", c.today});
        EXPECT_EQ(r.status, 0) << r.errors;
        ASSERT_EQ(r.dumps.size(), 4u);
        const std::string status = statusRow(c.common, c.weekday, c.hebrew);
        EXPECT_EQ(r.dumps[0].row(24), status);
        EXPECT_NE(r.dumps[1].find(std::string("Common date (mm dd yyyy)? ") + c.startDate), 0);
        EXPECT_NE(r.dumps[2].find(c.result), 0);
        EXPECT_EQ(r.dumps[2].row(24), status);

        // The Hebrew screen starts from the Hebrew date of the same day, or
        // from the last day of 5960 past it, and Enter takes what it offers.
        const auto hebrew = runReplay(std::string(PastTitle) + "h{Snap}{Enter}{Snap}{Enter}{Snap}",
                                      {"--today", c.today});
        ASSERT_GE(hebrew.dumps.size(), 3u);
        std::string year = std::string(c.result).substr(std::string(c.result).size() - 4);
        if (year == "5961") year = "5960";
        EXPECT_NE(hebrew.dumps[0].find("Hebrew year (5660 to 5960)? " + year), 0);
        EXPECT_EQ(hebrew.dumps[1].find("ERROR"), 0);
        EXPECT_NE(hebrew.dumps[2].find("==>"), 0);
    }
}

// A date that one screen carries to another year and hands on is a day of
// that year, its Hebrew month kept by name, so Enter on what the next screen
// offers is accepted. Results checked with hebcal.
TEST(MainMenuTest, DatesHandedOnAreDaysOfTheirYear) {
    struct Case {
        const char* what;
        const char* script;   // ends in the main menu
        const char* next;     // opens the screen that starts from the date
        const char* offered;
        const char* result;   // after Enter on every prompt
    };
    const Case cases[] = {
        {"02-29 to the next year by the observances menu",
         "c{Ctrl+Y}02 29 2000{Enter}xmo{Enter} n{Enter} m", "c",
         "Common date (mm dd yyyy)? 02-28-2001", "February 28, 2001 ==> Adar 5, 5761"},
        {"02-29 to a typed common year",
         "c{Ctrl+Y}02 29 2000{Enter}xmo{Ctrl+Y}2001{Enter} m", "c",
         "Common date (mm dd yyyy)? 02-28-2001", "February 28, 2001 ==> Adar 5, 5761"},
        {"Nisan to a typed Hebrew year of 12 months",
         "h{Ctrl+Y}5787{Enter}{Ctrl+Y}8 15{Enter}xmo{Ctrl+Y}5788{Enter} m", "h",
         "Hebrew date (mm dd)? 07-15", "Nisan 15, 5788 ==> April 11, 2028"},
        {"Adar to a typed leap year",
         "h{Ctrl+Y}5753{Enter}{Ctrl+Y}6 14{Enter}xmm{Ctrl+Y}5752{Enter} m", "h",
         "Hebrew date (mm dd)? 07-14", "Adar II 14, 5752 ==> March 19, 1992"},
        {"Nisan of a leap year to the next year by the relationships menu",
         "m{Ctrl+Y}5787{Enter} s{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter} n{Enter} m", "h",
         "Hebrew date (mm dd)? 07-01", "Nisan 1, 5788 ==> March 28, 2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string enter = std::string(c.next) == "h" ? "{Enter}{Snap}{Enter}" : "{Snap}{Enter}";
        const auto r = runReplay(std::string(PastTitle) + c.script + c.next + enter + "{Snap}");
        EXPECT_EQ(r.status, 0);
        ASSERT_GE(r.dumps.size(), 2u);
        EXPECT_NE(r.dumps[0].find(c.offered), 0);
        EXPECT_NE(r.dumps[1].find(c.result), 0);
    }
}

// Hebrew to Common offers the Hebrew date converted last (today's at first),
// carried to the year a year screen took. The relationships screen shows
// months without converting them, so it does not change what is offered;
// but a Hebrew "Next year" steps from the month it showed last. Results
// checked with hebcal.
TEST(MainMenuTest, HebrewToCommonOffersTheDateConvertedLast) {
    struct Case {
        const char* what;
        const char* script;   // ends in the main menu
        const char* year;     // offered by the year prompt
        const char* date;     // offered by the date prompt
        const char* result;   // after Enter on both
    };
    const Case cases[] = {
        {"today's date in the year of the relationships table",
         "m{Ctrl+Y}5787{Enter} m", "Hebrew year (5660 to 5960)? 5787",
         "Hebrew date (mm dd)? 04-23", "Tevet 23, 5787 ==> January 2, 2027"},
        {"a Hebrew Next year in the observances after the relationships table",
         "m{Ctrl+Y}5787{Enter} mo{Ctrl+Y}5787{Enter} n{Enter} m",
         "Hebrew year (5660 to 5960)? 5788", "Hebrew date (mm dd)? 12-01",
         "Elul 1, 5788 ==> August 23, 2028"},
        {"a common Next year in the observances after the relationships table",
         "m{Ctrl+Y}5787{Enter} mo{Ctrl+Y}2027{Enter} n{Enter} m",
         "Hebrew year (5660 to 5960)? 5788", "Hebrew date (mm dd)? 04-23",
         "Tevet 23, 5788 ==> January 22, 2028"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = runReplay(std::string(PastTitle) + c.script +
                                 "h{Snap}{Enter}{Snap}{Enter}{Snap}");
        EXPECT_EQ(r.status, 0);
        ASSERT_GE(r.dumps.size(), 3u);
        EXPECT_NE(r.dumps[0].find(c.year), 0);
        EXPECT_NE(r.dumps[1].find(c.date), 0);
        EXPECT_NE(r.dumps[2].find(c.result), 0);
    }
}

// The highlighted item is white on black; the rest black on cyan.
int highlightedRow(const ScreenDump& s) {
    for (int row = 8; row <= 14; ++row) {
        if (s.attr(row, 26) == 0x07) return row - 7;
    }
    return 0;
}

TEST(MainMenuTest, ReopensOnTheLastChoiceAndOnItemOneAfterEsc) {
    // After the information window the menu reopens on "Information"; Esc
    // reopens it on item 1.
    const auto r = runReplay(std::string(PastTitle) + "{Down}{Snap}Ix{Snap}{Esc}{Snap}", {"--attrs"});
    ASSERT_GE(r.dumps.size(), 3u);
    EXPECT_EQ(highlightedRow(r.dumps[0]), 2);
    EXPECT_EQ(highlightedRow(r.dumps[1]), 6);
    EXPECT_EQ(highlightedRow(r.dumps[2]), 1);
}

TEST(MainMenuTest, QuitShowsTheClosingScreenAndTheNextKeyEnds) {
    const auto r = runReplay(std::string(PastTitle) + "q{Snap}x", {"--attrs"});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.dumps.size(), 2u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.column(10, "   SHALOM!  "), 35);
    EXPECT_EQ(s.text(10, 2, 1), "☺");
    EXPECT_EQ(s.attr(10, 40) & 0x80, 0x80);   // blinking yellow
    EXPECT_EQ(s.attr(10, 40) & 0x7F, attr(14, 1));
    EXPECT_NE(s.find("TAVORIN"), 0);
    EXPECT_NE(s.find("Press any key to return to DOS..."), 0);
    // The last dump shows the cleared screen.
    EXPECT_EQ(r.last().find("SHALOM"), 0);
}

TEST(AbortTest, CtrlCWritesItsMessageWhereTheCursorStands) {
    const auto r = runReplay(std::string(PastTitle) + "{Ctrl+C}");
    EXPECT_EQ(r.status, 130);
    EXPECT_NE(r.output.find("TAVORIN aborted by user!"), std::string::npos);
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_NE(r.last().find("TAVORIN aborted by user!"), 0);
}

TEST(AbortTest, CtrlCDuringTheTitlePause) {
    const auto r = runReplay("{Ctrl+C}");
    EXPECT_EQ(r.status, 130);
}

TEST(InformationTest, MainMenuTopicFitsTheWindow) {
    const auto r = runReplay(std::string(PastTitle) + "i{Snap}x{Snap}");
    ASSERT_GE(r.dumps.size(), 2u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.column(4, "INFORMATION"), 35);
    EXPECT_NE(s.row(22).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
    EXPECT_EQ(s.text(6, 4, 20), "CALENDAR ALGORITHM -");
    const int thanks = s.find("SPECIAL THANKS - ");
    EXPECT_GT(thanks, 0);
    EXPECT_LE(thanks, 21);
    // A key closes it; the main menu comes back as it was.
    EXPECT_EQ(r.dumps[1].find("INFORMATION"), 0);
    EXPECT_NE(r.dumps[1].find("MAIN MENU SELECTIONS"), 0);
}

// The conversion screens' topic: four paragraphs ending on the window's
// last inner row.
TEST(InformationTest, ConversionTopicEndsOnRow21) {
    const auto r = runReplay(std::string(PastTitle) + "c{Enter}xi{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    const auto text = [&](int row) {
        std::string t = s.text(row, 4, 75);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(text(6), "DATE INPUT FORMAT - Dates are expected to be in the form of MM DD YYYY,");
    EXPECT_EQ(text(7).substr(text(7).size() - 6), "may be");
    EXPECT_EQ(text(8).substr(text(8).size() - 7), "are not");
    EXPECT_EQ(text(9), "required.");
    EXPECT_EQ(text(10), "");
    EXPECT_EQ(text(11).substr(0, 22), "LENGTH OF HEBREW YEARS");
    EXPECT_EQ(text(15).substr(0, 27), "ROSH HASHANAH POSTPONEMENTS");
    EXPECT_EQ(text(20).substr(0, 12), "HEBREW MONTH");
    EXPECT_NE(text(21), "");
    EXPECT_EQ(s.column(22, "PRESS ANY KEY TO CONTINUE"), 28);
}

TEST(ReplayToolTest, BadArgumentsAndTokensAreUsageErrors) {
    struct Case {
        const char* keys;
        std::vector<std::string> options;
        int status;
    };
    const Case cases[] = {
        {"{Nope}", {}, 2},
        {"", {"--today", "02-30-1990"}, 2},
        {"", {"--frobnicate"}, 2},
        // braces typed as themselves
        {"{{}}", {}, 0},
        // waits: bounded, and a long one costs no time, the clock jumps
        {"{Wait:inf}", {}, 2},
        {"{Wait:1e17}", {}, 2},
        {"{Wait:999999999}", {}, 2},
        {"{Wait:nan}", {}, 2},
        {"{Wait:-1}", {}, 2},
        {"{Wait:864000}{Wait:864000}x{Wait:864000}", {}, 0},
        // the clock: plain seconds since midnight
        {"", {"--clock", "nan"}, 2},
        {"", {"--clock", "inf"}, 2},
        {"", {"--clock", "0x10"}, 2},
        {"", {"--clock", " 5"}, 2},
        {"", {"--clock", "86400"}, 2},
        {"", {"--clock", "86399.5"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + (c.options.empty() ? "" : " " + c.options.back()));
        EXPECT_EQ(runReplay(c.keys, c.options).status, c.status);
    }
}

// A printer file that is a FIFO nobody reads: the list fails at once and
// the menu comes back, instead of the replay waiting for ever.
TEST(ReplayToolTest, AFifoNobodyReadsDoesNotHoldTheRun) {
    const std::string fifo = "/tmp/tavorin-replay-fifo-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto r = runReplay("x{Down}{Down}{Down}{Enter}1990{Enter}P{Snap}", {"--printer", fifo});
    std::remove(fifo.c_str());
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.dumps.empty());
    EXPECT_NE(r.dumps[0].find("MAKE SELECTION"), 0);
}

// A dump that cannot be written is a failure, not a quiet success.
TEST(ReplayToolTest, ADumpThatCannotBeWrittenIsStatusOne) {
    const std::string replay = TAVORIN_REPLAY_PATH;
    for (const char* out : {"> /dev/full", ">&-"}) {
        SCOPED_TRACE(out);
        const std::string command = "echo x | " + replay + " --keys - " + out + " 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

// The highlighted item of the main menu in a dump with attributes, 0 for
// none: its text is white on black.
int mainMenuHighlight(const ScreenDump& d) {
    for (int row = 8; row <= 14; ++row)
        if (d.attr(row, 30) == attr(7, 0)) return row - 7;
    return 0;
}

// The highlight follows the pointer row by row, however fast it moved: the
// motion past one row carries into the next passes, and motion past the
// first or last item is dropped.
TEST(MouseTest, TheHighlightEndsOnTheRowThePointerMovedTo) {
    struct Case {
        const char* motion;
        int item;
    };
    const Case cases[] = {
        {"{Mouse:0,17}", 1},
        {"{Mouse:0,18}", 2},
        {"{Mouse:0,90}", 6},
        {"{Mouse:0,50}{Mouse:0,-14}", 3},
        {"{Mouse:0,900}{Mouse:0,-18}", 6},
        {"{Mouse:0,90}{Mouse:0,-900}{Mouse:0,36}", 3},
        {"{Mouse:0,2147483647}{Mouse:0,2147483647}", 7},
        {"{Mouse:-2147483647,-2147483647}{Mouse:0,-2147483647}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        const auto r = runReplay(std::string("x") + c.motion + "{Snap}", {"--mouse", "--attrs"});
        EXPECT_EQ(r.status, 0) << r.errors;
        ASSERT_FALSE(r.dumps.empty());
        EXPECT_EQ(mainMenuHighlight(r.dumps[0]), c.item);
    }
}

// A click counts on the screen where it was made: one on the title, a
// prompt or a pause line chooses nothing in the next menu.
TEST(MouseTest, AnOldClickDoesNotChooseInTheNextMenu) {
    struct Case {
        const char* keys;
        const char* shown;   // on the last dump
    };
    const Case cases[] = {
        {"{Click}x{Snap}", "MAIN MENU SELECTIONS"},
        {"x{Click}{Snap}", "Common date"},
        {"xc{Click}{Ctrl+Y}12 25 1990{Enter}x{Snap}", "MAKE SELECTION"},
        {"xc{Ctrl+Y}12 25 1990{Enter}{Click}x{Snap}", "MAKE SELECTION"},
        {"xc{Ctrl+Y}12 25 1990{Enter}x{Click}{Snap}", "MAIN MENU SELECTIONS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto r = runReplay(c.keys, {"--mouse"});
        EXPECT_EQ(r.status, 0) << r.errors;
        ASSERT_FALSE(r.dumps.empty());
        EXPECT_NE(r.dumps[0].find(c.shown), 0);
    }
}

}  // namespace
}  // namespace tavorin::testing
