// The monochrome display keeps and pops its pages as the colour display
// does: every screen and window, walked through with --mono, shows the very
// cells (glyphs and attributes) of the colour run, and nothing a closed
// window drew stays behind.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "list_screens_support.h"
#include "replay_harness.h"
#include "words/version.h"

namespace tavorin::testing {
namespace {

// Keys, then the text that the screen shown next must hold.
struct Step {
    // May be empty: the first step of the start-up walk snaps the screen before any key goes in.
    std::string_view keys;
    // Looked for in the colour dump; the monochrome dump is then held to the colour one cell by
    // cell.
    std::string_view shows;
};

// One walk is one script, replayed once in colour and once in monochrome. The steps' keys are
// joined, so a step starts from the screen the step before it left, and taking one out or changing
// its keys shifts all that follow.
struct Walk {
    std::string_view screen;
    std::vector<Step> steps;
    // With a printer file the menu's "p" comes back to the menu; in the walks without one it must
    // bring up "Printer is not ready!" instead.
    bool printer = false;
};

// The walks after the first put {Wait:11} before their first menu letter to get past the start-up
// screen. Rejected input is expected to stand in its field again, as "02 30 1990" does after the
// error, so the next entry begins with {Ctrl+Y}.
const std::vector<Walk> Walks = {
    {"start-up and main menu",
     {{"", VersionLine},
      {"{Wait:11}", "MAIN MENU SELECTIONS"},
      {"{Down}{Down}", "Yahrzeit Dates"},
      {"i", "INFORMATION"},
      {"x", "MAIN MENU SELECTIONS"},
      {"q", "SHALOM!"}}},
    {"common to Hebrew",
     {{"{Wait:11}c", "Common date (mm dd yyyy)?"},
      {"{Ctrl+Y}02 30 1990{Enter}", "That is an invalid date"},
      {"x", "Common date (mm dd yyyy)? 02 30 1990"},
      {"{Ctrl+Y}12 25 1990{Enter}", "Press any key to proceed..."},
      {"x", "MAKE SELECTION"},
      {"i", "INFORMATION"},
      {"x", "MAKE SELECTION"},
      {"n", "Common date (mm dd yyyy)? 12-25-1991"},
      {"{Enter}x", "MAKE SELECTION"},
      {"a", "Common date (mm dd yyyy)? 12-25-1991"},
      {"{Enter}xm", "MAIN MENU SELECTIONS"}}},
    {"Hebrew to common",
     {{"{Wait:11}h", "Hebrew year (5660 to 5960)?"},
      {"{Ctrl+Y}9999{Enter}", "Program range is"},
      {"x", "Hebrew year (5660 to 5960)? 9999"},
      {"{Ctrl+Y}5751{Enter}", "Hebrew date (mm dd)?"},
      {"{Ctrl+Y}14 1{Enter}", "Check month number"},
      {"x{Ctrl+Y}7 14{Enter}", "Press any key to proceed..."},
      {"x", "MAKE SELECTION"},
      {"i", "INFORMATION"},
      {"x", "MAKE SELECTION"},
      {"l", "Hebrew year (5660 to 5960)? 5750"},
      {"{Enter}{Enter}xm", "MAIN MENU SELECTIONS"}}},
    {"yahrzeit dates",
     {{"{Wait:11}y", "Common date of death (mm dd yyyy)?"},
      {"{Ctrl+Y}02-30-1999{Enter}", "That is an invalid date"},
      {" {Ctrl+Y}11-19-1998{Enter}", "Common year to start (1900-2150)?"},
      {"{Ctrl+Y}1800{Enter}", "Out of Range"},
      {" {Ctrl+Y}1999{Enter}", "Press any key to proceed..."},
      {" ", "MAKE SELECTION"},
      {"p", "Printer is not ready!"},
      {" ", "MAKE SELECTION"},
      {"i", "INFORMATION"},
      {" ", "MAKE SELECTION"},
      {"a", "Common date of death (mm dd yyyy)?"},
      {"{Enter}{Enter} m", "MAIN MENU SELECTIONS"}}},
    {"observances, printed",
     {{"{Wait:11}o", "Year (Common 1900-2200 or Hebrew 5660-5960)?"},
      {"{Ctrl+Y}3000{Enter}", "Out of Range"},
      {" {Ctrl+Y}5752{Enter}", "Press any key to proceed..."},
      {" ", "MAKE SELECTION"},
      {"p", "MAKE SELECTION"},
      {"i", "INFORMATION"},
      {" ", "MAKE SELECTION"},
      {"n", "5753"},
      {"{Enter} m", "MAIN MENU SELECTIONS"}},
     true},
    {"month relationships",
     {{"{Wait:11}m{Ctrl+Y}5752{Enter}", "Press any key to proceed..."},
      {" ", "MAKE SELECTION"},
      {"s", "or ESC to continue"},
      {"{Down}{Down}{Enter}", "Kislev 5752"},
      {" ", "MAKE SELECTION"},
      {"s", "or ESC to continue"},
      {"{Esc}", "MAKE SELECTION"},
      {"p", "Printer is not ready!"},
      {" ", "MAKE SELECTION"},
      {"i", "INFORMATION"},
      {" ", "MAKE SELECTION"},
      {"n", "5753"},
      {"{Enter} m", "MAIN MENU SELECTIONS"}}},
};

// The rows whose glyphs or attributes differ, as both runs show them.
std::string differences(const ScreenDump& mono, const ScreenDump& colour) {
    // Stays empty when all 25 rows agree, so the caller compares with "" and a failure prints the
    // rows themselves.
    std::string out;
    for (int r = 1; r <= 25; ++r) {
        const auto at = static_cast<std::size_t>(r - 1);
        // A row that differs in attributes alone is listed too, and its two lines of text then
        // look the same.
        if (mono.rows.at(at) == colour.rows.at(at) && mono.attrs.at(at) == colour.attrs.at(at))
            continue;
        out += "row " + std::to_string(r) + "\n  mono:   " + mono.row(r) + "\n  colour: " +
               colour.row(r) + "\n";
    }
    return out;
}

TEST(MonochromeTest, EveryScreenAndWindowShowsTheColourCells) {
    for (const Walk& walk : Walks) {
        SCOPED_TRACE(walk.screen);
        std::string keys;
        // One snap after each step, so dump i is the screen that step i led to.
        for (const Step& step : walk.steps) keys.append(step.keys).append("{Snap}");
        const PrinterFile printer;
        std::vector<std::string> options = {"--attrs", "--check-pages"};
        if (walk.printer) options.insert(options.end(), {"--printer", printer.path()});
        // The colour run has to come before --mono is added, since both runs share the one options
        // vector.
        const ReplayResult colour = runReplay(keys, options);
        options.push_back("--mono");
        const ReplayResult mono = runReplay(keys, options);

        EXPECT_EQ(colour.status, 0) << colour.errors;
        EXPECT_EQ(mono.status, 0) << mono.errors;
        // The extra dump is the last screen. The counts are asserted because the loop below
        // indexes the dumps unchecked.
        ASSERT_EQ(colour.dumps.size(), walk.steps.size() + 1);
        ASSERT_EQ(mono.dumps.size(), colour.dumps.size());
        for (std::size_t i = 0; i < walk.steps.size(); ++i) {
            const Step& step = walk.steps[i];
            SCOPED_TRACE("after \"" + std::string(step.keys) + "\"");
            // Without this, two runs stuck on the same wrong screen would agree cell for cell and
            // pass.
            EXPECT_NE(colour.dumps[i].find(step.shows), 0) << "the walk went astray";
            EXPECT_EQ(differences(mono.dumps[i], colour.dumps[i]), "");
        }
    }
}

}  // namespace
}  // namespace tavorin::testing
