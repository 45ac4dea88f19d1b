// The month relationships screen through the whole program: the table of a
// common and of a Hebrew year, the selection bar with keys and mouse, the
// calendars of a chosen month, the menu and the printed table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_screens_support.h"
#include "replay_harness.h"

namespace tavorin::testing {
namespace {

// Leaves the table on the screen under its pause prompt. Callers go on with a blank to reach the
// menu, then a menu letter such as S for the bar or P for the printer.
std::string tableOf(const std::string& year) { return std::string(PastTitle) + "M" + typed(year); }

// Rows 8 on, columns 18 to 64. 1990 and 5751 as worked through in the
// rules; the other first days checked against hebcal's Rosh Chodesh dates.
const std::vector<std::string> Table1990 = {
    "   January   1, 1990  <==>  Tevet    4, 5750   ",
    "   February  1, 1990  <==>  Shevat   6, 5750   ",
    "   March     1, 1990  <==>  Adar     4, 5750   ",
    "   April     1, 1990  <==>  Nisan    6, 5750   ",
    "   May       1, 1990  <==>  Iyar     6, 5750   ",
    "   June      1, 1990  <==>  Sivan    8, 5750   ",
    "   July      1, 1990  <==>  Tammuz   8, 5750   ",
    "   August    1, 1990  <==>  Av      10, 5750   ",
    "   September 1, 1990  <==>  Elul    11, 5750   ",
    "   October   1, 1990  <==>  Tishri  12, 5751   ",
    "   November  1, 1990  <==>  Heshvan 13, 5751   ",
    "   December  1, 1990  <==>  Kislev  14, 5751   ",
};
// In all three tables a line is 47 cells wide with its margins. The same lines serve for the
// screen and for the printed table, so a change of layout here touches both tests.
const std::vector<std::string> Table5751 = {
    "   Tishri  1, 5751  <==>  September 20, 1990   ",
    "   Heshvan 1, 5751  <==>  October   20, 1990   ",
    "   Kislev  1, 5751  <==>  November  18, 1990   ",
    "   Tevet   1, 5751  <==>  December  18, 1990   ",
    "   Shevat  1, 5751  <==>  January   16, 1991   ",
    "   Adar    1, 5751  <==>  February  15, 1991   ",
    "   Nisan   1, 5751  <==>  March     16, 1991   ",
    "   Iyar    1, 5751  <==>  April     15, 1991   ",
    "   Sivan   1, 5751  <==>  May       14, 1991   ",
    "   Tammuz  1, 5751  <==>  June      13, 1991   ",
    "   Av      1, 5751  <==>  July      12, 1991   ",
    "   Elul    1, 5751  <==>  August    11, 1991   ",
};
const std::vector<std::string> Table5752 = {
    "   Tishri  1, 5752  <==>  September  9, 1991   ",
    "   Heshvan 1, 5752  <==>  October    9, 1991   ",
    "   Kislev  1, 5752  <==>  November   8, 1991   ",
    "   Tevet   1, 5752  <==>  December   8, 1991   ",
    "   Shevat  1, 5752  <==>  January    6, 1992   ",
    "   Adar I  1, 5752  <==>  February   5, 1992   ",
    "   Adar II 1, 5752  <==>  March      6, 1992   ",
    "   Nisan   1, 5752  <==>  April      4, 1992   ",
    "   Iyar    1, 5752  <==>  May        4, 1992   ",
    "   Sivan   1, 5752  <==>  June       2, 1992   ",
    "   Tammuz  1, 5752  <==>  July       2, 1992   ",
    "   Av      1, 5752  <==>  July      31, 1992   ",
    "   Elul    1, 5752  <==>  August    30, 1992   ",
};

// The table starts on row 8, so twelve months end on row 19 and thirteen on row 20. Failures do
// not stop the loop, and each wrong row is reported.
void expectTable(const ScreenDump& s, const std::vector<std::string>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int row = 8 + static_cast<int>(i);
        EXPECT_EQ(s.text(row, 18, 47), table[i]) << "row " << row;
    }
    // Nothing below the table but the pause prompt.
    const int below = 8 + static_cast<int>(table.size());
    // The one row right under the table, 20 or 21, must be blank over columns 2 to 79. The prompts
    // stand lower down.
    EXPECT_EQ(s.text(below, 2, 78), blanks(78));
}

// The row of the ">>" marker in columns 10-11, or 0.
int markerRow(const ScreenDump& s) {
    // Runs to row 20 to take in the thirteenth month of a leap year.
    for (int r = 8; r <= 20; ++r) {
        if (s.text(r, 10, 2) == ">>") return r;
    }
    // Screen rows count from 1, so 0 can stand for no bar on the screen.
    return 0;
}

// The digits of the blinking cells inside a panel's columns.
std::string blinking(const ScreenDump& s, int from, int to) {
    // Read row by row from left to right, so a blinking day 12 gives "12", and a second blinking
    // day would add its digits to the string and fail the comparison. The run must have been made
    // with --attrs.
    std::string digits;
    for (int r = 13; r <= 20; ++r) {
        for (int c = from; c <= to; ++c) {
            // Blinking blanks are passed over: a one-digit day may have the blink on the padding
            // of its cell too.
            if ((s.attr(r, c) & 0x80) && s.text(r, c, 1) != " ") digits += s.text(r, c, 1);
        }
    }
    return digits;
}

TEST(MonthRelationshipsTest, CommonYear1990) {
    const auto r = runReplay(tableOf("1990") + "{Snap}", {"--attrs"});
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(2, 27, 28), "MONTH RELATIONSHIPS FOR YEAR");
    // A common year falls in two Hebrew years, and each has a line with its length. The line is 29
    // cells long, so 24 + 29 + 25 fills the 78 columns.
    EXPECT_EQ(s.text(5, 2, 78), blanks(24) + "Hebrew year 5750 has 355 days" + blanks(25));
    EXPECT_EQ(s.text(6, 2, 78), blanks(24) + "Hebrew year 5751 has 354 days" + blanks(25));
    expectTable(s, Table1990);
    // The coloured block ends exactly with the table: columns 18 to 64 of rows 8 to 19 are 0x70,
    // and the cells on either side keep the screen's 0x1F.
    EXPECT_EQ(s.attr(8, 17), 0x1F);
    EXPECT_EQ(s.attr(8, 18), 0x70);
    EXPECT_EQ(s.attr(19, 64), 0x70);
    EXPECT_EQ(s.attr(19, 65), 0x1F);
}

TEST(MonthRelationshipsTest, HebrewYear5751) {
    const auto r = runReplay(tableOf("5751") + "{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(5, 2, 78), blanks(24) + "Hebrew year 5751 has 354 days" + blanks(25));
    // For a Hebrew year the second line names the two common years it spans and gives no length.
    EXPECT_EQ(s.text(6, 2, 78), blanks(27) + "Common Years 1990 - 1991" + blanks(27));
    expectTable(s, Table5751);
}

TEST(MonthRelationshipsTest, LeapYearHasThirteenRowsAndTheBarPromptOnRow22) {
    // Two dumps: the table under its pause prompt, then the same table with the bar opened on it.
    const auto r = runReplay(tableOf("5752") + "{Snap} S{Snap}", {"--attrs"});
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0].text(5, 26, 29), "Hebrew year 5752 has 385 days");
    expectTable(r.dumps[0], Table5752);

    const ScreenDump& bar = r.dumps[1];
    // 48 cells from column 16 end at column 63, which is why the attributes are read at 16, 63 and
    // 64.
    EXPECT_EQ(bar.text(22, 16, 48), " ↑ ↓ ◄─┘ to choose calendar, or ESC to continue ");
    EXPECT_EQ(bar.attr(22, 16), 0x30);   // black on cyan
    EXPECT_EQ(bar.attr(22, 63), 0x30);
    EXPECT_EQ(bar.attr(22, 64), 0x1F);
    EXPECT_EQ(markerRow(bar), 8);
    EXPECT_EQ(bar.attr(8, 10), 0xBF);    // blinking bright white on cyan
}

TEST(MonthRelationshipsTest, BarPromptPlace) {
    struct Case { const char* year; bool mouse; int row, column; const char* hint; };
    const Case cases[] = {
        {"5752", false, 22, 16, " ↑ ↓ ◄─┘ to choose"},
        {"5752", true, 22, 9, " ↑ ↓ ◄─┘ or use Mouse  to choose"},
        {"5751", false, 21, 16, " ↑ ↓ ◄─┘ to choose"},
        {"1990", true, 21, 9, " ↑ ↓ ◄─┘ or use Mouse  to choose"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options;
        if (c.mouse) options.push_back("--mouse");
        const auto r = runReplay(tableOf(c.year) + " S{Snap}", options);
        ASSERT_GE(r.dumps.size(), 1u);
        EXPECT_EQ(r.dumps[0].column(c.row, c.hint), c.column) << c.year << " " << c.mouse;
        EXPECT_EQ(r.dumps[0].find("to choose calendar"), c.row) << c.year << " " << c.mouse;
    }
}

TEST(MonthRelationshipsTest, EscOnTheBarBringsTheMenuBackAndTheNextBarStartsOnRowOne) {
    // The menu reopens on "Show month calendar", so Enter opens the bar again.
    const auto r = runReplay(tableOf("5752") + " S{Down}{Down}{Snap}{Esc}{Snap}{Enter}{Snap}");
    ASSERT_GE(r.dumps.size(), 3u);
    // Two rows down from the first, 8 + 2.
    EXPECT_EQ(markerRow(r.dumps[0]), 10);
    const ScreenDump& menu = r.dumps[1];
    EXPECT_NE(menu.find("MAKE SELECTION"), 0);
    EXPECT_EQ(markerRow(menu), 0);
    EXPECT_EQ(menu.find("to choose calendar"), 0);
    EXPECT_EQ(menu.text(12, 6, 1), " ");   // no panel
    // Esc drops the row the bar had reached; a row is kept for the next bar when it was chosen
    // with Enter, as the next test shows.
    EXPECT_EQ(markerRow(r.dumps[2]), 8);
}

TEST(MonthRelationshipsTest, BarStartsOnTheRowChosenLast) {
    std::string down;
    for (int i = 0; i < 14; ++i) down += "{Down}";   // stops at the last row
    // Enter chooses the last month and shows its calendars, the blank ends their pause, and the
    // second Enter opens the bar again from the menu, which still stands on that entry.
    const auto r = runReplay(tableOf("5752") + " S" + down + "{Snap}{Enter}{Snap} {Enter}{Snap}");
    ASSERT_GE(r.dumps.size(), 3u);
    // Twelve steps reach Elul on row 20; the two extra ones must neither wrap round nor leave the
    // table.
    EXPECT_EQ(markerRow(r.dumps[0]), 20);
    // The calendars: the panels stand over the table, the marker is gone.
    EXPECT_EQ(r.dumps[1].text(12, 6, 1), "┌");
    EXPECT_EQ(r.dumps[1].text(12, 43, 1), "┌");
    EXPECT_EQ(r.dumps[1].find("to choose calendar"), 0);
    EXPECT_EQ(r.dumps[1].text(22, 27, 27), "Press any key to proceed...");
    EXPECT_EQ(markerRow(r.dumps[2]), 20);
    // The table is whole again under the bar.
    expectTable(r.dumps[2], Table5752);
}

TEST(MonthRelationshipsTest, ArrowTypedAheadMovesTheBarAndChoosesNothing) {
    // The bar opens on the row chosen last (Elul); an Up already waiting
    // moves it to Av and leaves the bar running, with no calendar.
    std::string down;
    for (int i = 0; i < 12; ++i) down += "{Down}";
    // No snap stands between the Enter that opens the bar again and the Up, so the arrow follows
    // it directly in the script.
    const auto r = runReplay(tableOf("5752") + " S" + down + "{Enter} {Enter}{Up}{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(markerRow(r.dumps[0]), 19);
    EXPECT_EQ(r.dumps[0].text(12, 6, 1), " ");
    EXPECT_NE(r.dumps[0].find("to choose calendar"), 0);
}

TEST(MonthRelationshipsTest, EighteenCountsOfMouseMotionMoveOneRow) {
    // The first 17 counts move nothing and one more makes 18, a row. The 10 and 8 then add up
    // across two events to the next row, so a remainder has to be carried over. Going up, 18
    // counts make one row in the same way.
    const auto r = runReplay(tableOf("1990") +
                                 " S{Mouse:0,17}{Snap}{Mouse:0,1}{Snap}{Mouse:0,10}{Mouse:0,8}{Snap}"
                                 "{Mouse:0,-18}{Snap}{Mouse:0,-18}{Mouse:0,-18}{Snap}",
                             {"--mouse"});
    ASSERT_GE(r.dumps.size(), 5u);
    EXPECT_EQ(markerRow(r.dumps[0]), 8);
    EXPECT_EQ(markerRow(r.dumps[1]), 9);
    EXPECT_EQ(markerRow(r.dumps[2]), 10);
    EXPECT_EQ(markerRow(r.dumps[3]), 9);
    EXPECT_EQ(markerRow(r.dumps[4]), 8);   // held at the first row
}

TEST(MonthRelationshipsTest, ClickChoosesTheMarkedRow) {
    // The 18 counts put the marker on the second month first. The click must then do what Enter
    // does: open the panels and take the prompt away.
    const auto r = runReplay(tableOf("1990") + " S{Mouse:0,18}{Click}{Snap}", {"--mouse"});
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0].text(12, 6, 1), "┌");
    EXPECT_EQ(r.dumps[0].find("to choose calendar"), 0);
}

TEST(MonthRelationshipsTest, ChosenMonthOnTheLeftTheOtherCalendarOnTheRight) {
    // The first day of the chosen month blinks on both sides.
    struct Case {
        // The downs are counted from the first row, so 6 reaches Adar II in 5752 and 9 reaches
        // October in 1990. The right-hand day is the one the table pairs with that month's first:
        // March 6 and 12 Tishri.
        const char* year; int downs; const char* left; const char* right; const char* rightDay;
    };
    const Case cases[] = {
        {"5752", 6, " Adar II 5752 ", " March 1992 ", "6"},
        {"1990", 9, " October 1990 ", " Tishri 5751 ", "12"},
    };
    for (const Case& c : cases) {
        std::string script = tableOf(c.year) + " S";
        for (int i = 0; i < c.downs; ++i) script += "{Down}";
        const auto r = runReplay(script + "{Enter}{Snap}", {"--attrs"});
        ASSERT_GE(r.dumps.size(), 1u);
        const ScreenDump& s = r.dumps[0];
        EXPECT_NE(s.row(12).find(c.left), std::string::npos) << c.year;
        EXPECT_NE(s.row(12).find(c.right), std::string::npos) << c.year;
        // Finding both titles is not enough; this holds the chosen month to the left panel.
        EXPECT_LT(s.row(12).find(c.left), s.row(12).find(c.right)) << c.year;
        // The mask keeps the background colour and drops the blink and the foreground.
        EXPECT_EQ(s.attr(12, 6) & 0x70, 0x30) << c.year;   // cyan panels
        // Columns 6 to 38 are the left panel and 43 to 75 the right one, both with their borders.
        EXPECT_EQ(blinking(s, 6, 38), "1") << c.year;
        EXPECT_EQ(blinking(s, 43, 75), c.rightDay) << c.year;
    }
}

TEST(MonthRelationshipsTest, YearRangeAndStepsPastIt) {
    // The script is what follows the menu's M. The last four cases first show a table at one end
    // of a range and then step off it with N or L, so they also check that the old table is gone.
    struct Case { std::string script; bool accepted; };
    const Case cases[] = {
        {typed("2200"), true},         {typed("5660"), true},   {typed("5960"), true},
        {typed("1900"), true},         {typed("2201"), false},  {typed("5659"), false},
        {typed("5961"), false},        {typed("    "), false},  {typed("9e99"), false},
        {typed("2200") + " N{Enter}", false}, {typed("1900") + " L{Enter}", false},
        {typed("5660") + " L{Enter}", false}, {typed("5960") + " N{Enter}", false},
    };
    for (const Case& c : cases) {
        const auto r = runReplay(std::string(PastTitle) + "M" + c.script + "{Snap}");
        ASSERT_GE(r.dumps.size(), 1u) << c.script;
        // find gives 0 when the text is nowhere on the screen. An accepted year must show the
        // table without the message, and a refused one the message without the table.
        EXPECT_EQ(r.dumps[0].find("<==>") != 0, c.accepted) << c.script;
        EXPECT_EQ(r.dumps[0].find("Invalid Year!") != 0, !c.accepted) << c.script;
    }
}

// Three line feeds and a line end; the year after 37 blanks; the two years
// of the other calendar after 32; then each line after 16 blanks, followed
// by two empty lines; a form feed.
std::string printedTable(const std::string& year, const std::string& span,
                         const std::vector<std::string>& lines) {
    // The bare line feeds move down without a carriage return, so these bytes must stay in this
    // order and cannot be folded into plain line ends.
    std::string out = "\n\n\n\r\n" + blanks(37) + year + "\r\n" + blanks(32) + span + "\n\r\n";
    for (const std::string& line : lines) out += blanks(16) + line + "\r\n\n\r\n";
    return out + "\f";
}

TEST(MonthRelationshipsTest, PrintedTablesAreTheWholeByteStream) {
    // The lines point at the screen tables above, so the printed months are held to the same text
    // as the screen.
    struct Case { const char* year; std::string year_, span; const std::vector<std::string>* lines; };
    const Case cases[] = {
        {"1990", " 1990 ", "( 5750 - 5751 )", &Table1990},
        {"5751", " 5751 ", "( 1990 - 1991 )", &Table5751},
        {"5752", " 5752 ", "( 1991 - 1992 )", &Table5752},
    };
    for (const Case& c : cases) {
        // A new file for each case, so the bytes read back belong to one run.
        PrinterFile printer;
        const auto r = runReplay(tableOf(c.year) + " P{Snap}", {"--printer", printer.path()});
        ASSERT_GE(r.dumps.size(), 1u);
        // The snap comes after the printing: the menu must be back and the notice gone.
        EXPECT_NE(r.dumps[0].find("MAKE SELECTION"), 0);
        EXPECT_EQ(r.dumps[0].find("Printing..."), 0);
        EXPECT_EQ(printer.bytes(), printedTable(c.year_, c.span, *c.lines)) << c.year;
    }
}

}  // namespace
}  // namespace tavorin::testing
