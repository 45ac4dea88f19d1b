// The observances and holidays screen through the whole program: the list of
// a year on the screen and on the printer, the two year modes and the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_screens_support.h"
#include "replay_harness.h"

namespace tavorin::testing {
namespace {

// Main menu "Observances", then the year typed into the prompt.
std::string listYear(const std::string& year) { return std::string(PastTitle) + "O" + typed(year); }

// 5750, the year of common 1990: dates checked against hebcal; Fast of
// Esther is moved off Shabbat to Thursday.
const std::vector<std::string> Lines5750 = {
    "     Rosh Hashanah      Tishri   1, 5750    Shabbat     September 30, 1989    ",
    "     Fast of Gedaliah   Tishri   3, 5750    Monday      October    2, 1989    ",
    "     Yom Kippur         Tishri  10, 5750    Monday      October    9, 1989    ",
    "     Sukkot             Tishri  15, 5750    Shabbat     October   14, 1989    ",
    "     Shmini Atzeret     Tishri  22, 5750    Shabbat     October   21, 1989    ",
    "     Simhat Torah       Tishri  23, 5750    Sunday      October   22, 1989    ",
    "     Hanukkah           Kislev  25, 5750    Shabbat     December  23, 1989    ",
    "     Fast of Tevet      Tevet   10, 5750    Sunday      January    7, 1990    ",
    "     Tu B'Shevat        Shevat  15, 5750    Shabbat     February  10, 1990    ",
    "     Fast of Esther     Adar    11, 5750(-) Thursday    March      8, 1990    ",
    "     Purim              Adar    14, 5750    Sunday      March     11, 1990    ",
    "     Passover           Nisan   15, 5750    Tuesday     April     10, 1990    ",
    "     Yom HaShoah        Nisan   27, 5750    Sunday      April     22, 1990    ",
    "     Yom Ha'Atzmaut     Iyar     5, 5750    Monday      April     30, 1990    ",
    "     Lag B'Omer         Iyar    18, 5750    Sunday      May       13, 1990    ",
    "     Shavuot            Sivan    6, 5750    Wednesday   May       30, 1990    ",
    "     Fast of Tammuz     Tammuz  17, 5750    Tuesday     July      10, 1990    ",
    "     Fast of Tisha B'Av Av       9, 5750    Tuesday     July      31, 1990    ",
};

TEST(ObservancesScreenTest, CommonYear1990ListsHebrewYear5750) {
    const auto r = runReplay(listYear("1990") + "{Snap}", {"--attrs"});
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(2, 24, 33), "OBSERVANCES AND HOLIDAYS FOR YEAR");
    // The first entry stands over the prompt on row 4; the pause on row 22.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(s.text(4 + i, 2, 78), Lines5750[i]) << "row " << 4 + i;
    EXPECT_EQ(s.text(22, 27, 27), "Press any key to proceed...");
    EXPECT_EQ(s.attr(4, 2), 0x70);    // black on white
    EXPECT_EQ(s.attr(21, 79), 0x70);
    EXPECT_EQ(s.attr(21, 80), 0x1F);  // the frame
}

TEST(ObservancesScreenTest, HebrewYear5750GivesTheSameLines) {
    const auto r = runReplay(listYear("5750") + "{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(r.dumps[0].text(4 + i, 2, 78), Lines5750[i]);
}

TEST(ObservancesScreenTest, LeapYear5752ListsAdarIIAndMovesTheSummerFasts) {
    const auto r = runReplay(listYear("5752") + "{Snap}");
    ASSERT_GE(r.dumps.size(), 1u);
    const ScreenDump& s = r.dumps[0];
    EXPECT_EQ(s.text(13, 2, 78),
              "     Fast of Esther     Adar II 13, 5752    Wednesday   March     18, 1992    ");
    EXPECT_EQ(s.text(14, 2, 78),
              "     Purim              Adar II 14, 5752    Thursday    March     19, 1992    ");
    EXPECT_EQ(s.text(20, 2, 78),
              "     Fast of Tammuz     Tammuz  18, 5752(+) Sunday      July      19, 1992    ");
    EXPECT_EQ(s.text(21, 2, 78),
              "     Fast of Tisha B'Av Av      10, 5752(+) Sunday      August     9, 1992    ");
    EXPECT_EQ(s.find("Adar I "), 0);
}

TEST(ObservancesScreenTest, PromptOffersTheYearOfTheCurrentDate) {
    const auto r = runReplay(std::string(PastTitle) + "O{Snap}", {"--today", "03-08-1990"});
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0].text(4, 16, 49), "Year (Common 1900-2200 or Hebrew 5660-5960)? 1990");
}

TEST(ObservancesScreenTest, YearRange) {
    struct Case { const char* typed; bool accepted; };
    const Case cases[] = {
        {"1900", true},  {"2200", true},  {"5660", true},  {"5960", true},
        {"1899", false}, {"2201", false}, {"5659", false}, {"5961", false},
        {"3000", false}, {"    ", false}, {"abcd", false},
        {"9e99", false},  // beyond 16 bits: rejected, not a crash
        {"2e3 ", true},   // read as far as it forms a number: 2000
    };
    for (const Case& c : cases) {
        const auto r = runReplay(listYear(c.typed) + "{Snap}");
        ASSERT_EQ(r.status, 0) << c.typed;
        ASSERT_GE(r.dumps.size(), 1u) << c.typed;
        const ScreenDump& s = r.dumps[0];
        EXPECT_EQ(s.find("Rosh Hashanah") != 0, c.accepted) << c.typed;
        EXPECT_EQ(s.find("Invalid Year!") != 0, !c.accepted) << c.typed;
    }
}

TEST(ObservancesScreenTest, RejectedYearStaysInTheFieldForCorrection) {
    // After the error box the prompt shows "3000" again; a year typed over
    // it is then accepted.
    const auto r = runReplay(listYear("3000") + " {Snap}" + typed("1990") + "{Snap}");
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_EQ(r.dumps[0].text(4, 16, 49), "Year (Common 1900-2200 or Hebrew 5660-5960)? 3000");
    EXPECT_EQ(r.dumps[0].find("Invalid Year!"), 0);
    EXPECT_EQ(r.dumps[1].text(4, 2, 78), Lines5750[0]);
}

TEST(ObservancesScreenTest, StepsPastTheRangeAreRejectedAtThePrompt) {
    for (const char* script : {"2200{Enter} N", "1900{Enter} L", "5960{Enter} N", "5660{Enter} L"}) {
        const auto r = runReplay(std::string(PastTitle) + "O{Ctrl+Y}" + script + "{Enter}{Snap}");
        ASSERT_GE(r.dumps.size(), 1u);
        EXPECT_NE(r.dumps[0].find("Invalid Year!"), 0) << script;
        EXPECT_NE(r.dumps[0].find("Out of Range"), 0) << script;
    }
}

TEST(ObservancesScreenTest, AcceptedYearIsHandedOnToTheOtherScreens) {
    // After the Hebrew year 5751 the months screen offers its common year.
    const auto r = runReplay(listYear("5750") + " N{Enter} {Esc}M{Snap}", {"--today", "03-08-1990"});
    ASSERT_GE(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0].text(4, 61, 4), "1991");
}

TEST(ObservancesScreenTest, MenuOpensOnMainMenuThenOnTheLastChoice) {
    // Information, a key, and Enter at once: the menu reopened on
    // "Information", so the page shows again.
    const auto r = runReplay(listYear("1990") + " {Snap}I {Enter}{Snap}");
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_NE(r.dumps[0].find("MAKE SELECTION"), 0);
    EXPECT_NE(r.dumps[1].find("INFORMATION"), 0);
}

TEST(ObservancesScreenTest, PrintedListIsTheWholeByteStream) {
    PrinterFile printer;
    const auto r = runReplay(listYear("5750") + " P{Snap}", {"--printer", printer.path()});
    ASSERT_GE(r.dumps.size(), 1u);
    // The menu is back at once, without a pause prompt, on "Print dates".
    EXPECT_NE(r.dumps[0].find("MAKE SELECTION"), 0);
    EXPECT_EQ(r.dumps[0].find("Printing..."), 0);
    EXPECT_EQ(r.dumps[0].find("Press any key"), 0);

    std::string expected = "\n\n\n" + blanks(13) +
                           "OBSERVANCES AND HOLIDAYS FOR YEAR 5750 ( 1989 - 1990 )" + "\n\r\n";
    for (const std::string& line : Lines5750) expected += "\n" + line + "\r\n";
    expected += "\f";
    EXPECT_EQ(printer.bytes(), expected);
}

TEST(ObservancesScreenTest, EachPrintAddsOneList) {
    PrinterFile printer;
    runReplay(listYear("5750") + " PP", {"--printer", printer.path()});
    const std::string bytes = printer.bytes();
    ASSERT_EQ(bytes.size() % 2, 0u);
    EXPECT_EQ(bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2));
    EXPECT_EQ(bytes.back(), '\f');
}

}  // namespace
}  // namespace tavorin::testing
