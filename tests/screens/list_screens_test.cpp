// What the three list screens (yahrzeit dates, observances, month
// relationships) do alike, through the whole program: one table of the
// screens, each case run on every one of them.

#include <gtest/gtest.h>

#include <string>

#include "list_screens_support.h"
#include "replay_harness.h"

namespace tavorin::testing {
namespace {

struct ListScreen {
    const char* name;
    std::string shown;       // keys from past the title to the list with its pause
    const char* listMark;    // a text only the list shows
    int row, column;         // where the list's first line stands
    std::string firstLine;
};

const ListScreen Screens[] = {
    {"yahrzeit", std::string(PastTitle) + "Y" + typed("11-19-1998") + typed("1999"), "==>", 7, 2,
     "     1999  Tuesday    November   9     "},
    {"observances", std::string(PastTitle) + "O" + typed("1990"), "Rosh Hashanah", 4, 2,
     "     Rosh Hashanah      Tishri   1, 5750    Shabbat     September 30, 1989    "},
    {"month relationships", std::string(PastTitle) + "M" + typed("1990"), "<==>", 8, 18,
     "   January   1, 1990  <==>  Tevet    4, 5750   "},
};

TEST(ListScreens, EscAndMainMenuReturnToTheMainMenu) {
    for (const ListScreen& screen : Screens) {
        for (const char* key : {"{Esc}", "{Enter}", "M"}) {
            const auto r = runReplay(screen.shown + " " + key + "{Snap}");
            ASSERT_GE(r.dumps.size(), 1u) << screen.name;
            EXPECT_NE(r.dumps[0].find("MAIN MENU SELECTIONS"), 0) << screen.name << " " << key;
            EXPECT_EQ(r.dumps[0].find(screen.listMark), 0) << screen.name << " " << key;
        }
    }
}

TEST(ListScreens, PrintWithoutAPrinterShowsTheErrorAndTheMenuAgain) {
    for (const ListScreen& screen : Screens) {
        const auto r = runReplay(screen.shown + " P{Snap} {Snap}");
        ASSERT_GE(r.dumps.size(), 2u) << screen.name;
        EXPECT_NE(r.dumps[0].find("Printer is not ready!"), 0) << screen.name;
        EXPECT_EQ(r.dumps[1].find("Printer is not ready!"), 0) << screen.name;
        EXPECT_NE(r.dumps[1].find("MAKE SELECTION"), 0) << screen.name;
        // The list stays under the menu.
        EXPECT_EQ(r.dumps[1].text(screen.row, screen.column,
                                  static_cast<int>(screen.firstLine.size())),
                  screen.firstLine)
            << screen.name;
    }
}

TEST(ListScreens, YearStepsStayInTheCalendarTyped) {
    // The two year screens; menu letters N next year, L last year, A another
    // date. Starting over redraws the whole screen: no list line is left.
    struct Case { char screen; const char* typed; const char* keys; const char* offered; };
    const Case cases[] = {
        {'O', "1990", "N", "1991"}, {'O', "1990", "L", "1989"}, {'O', "1990", "A", "1990"},
        {'O', "5750", "N", "5751"}, {'O', "5750", "L", "5749"}, {'O', "5750", "A", "5750"},
        {'M', "1990", "N", "1991"}, {'M', "1990", "L", "1989"}, {'M', "1990", "A", "1990"},
        {'M', "5751", "N", "5752"}, {'M', "5751", "L", "5750"}, {'M', "5751", "A", "5751"},
        // After a month of the calendar view, the same year steps on.
        {'M', "5752", "S{Down}{Enter} N", "5753"},
        {'M', "1990", "S{Enter} N", "1991"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(1, c.screen) + " " + c.typed + " " + c.keys;
        const auto r = runReplay(std::string(PastTitle) + c.screen + typed(c.typed) + " " +
                                 c.keys + "{Snap}");
        ASSERT_GE(r.dumps.size(), 1u) << what;
        EXPECT_EQ(r.dumps[0].text(4, 61, 4), c.offered) << what;
        EXPECT_EQ(r.dumps[0].find(c.screen == 'O' ? "Rosh Hashanah" : "<==>"), 0) << what;
    }
}

}  // namespace
}  // namespace tavorin::testing
