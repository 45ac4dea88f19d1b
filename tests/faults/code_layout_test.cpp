// The full screen never runs the code laid out apart for the command line:
// every screen once with that code made unreadable (code_layout_guard), and
// the program ends as it should. Running any of it would fault, and would
// cost every session the memory the layout saves.

#include <gtest/gtest.h>

#include <string>

#include "support/pty_session.h"
#include "words/version.h"

namespace {

using tavorin::testing::PtyOptions;
using tavorin::testing::PtySession;

TEST(CodeLayout, EveryScreenRunsWithoutTheCommandLinesCode) {
    PtyOptions options;
    options.env = {{"LD_PRELOAD", TAVORIN_GUARD_PATH}};
    PtySession s(TAVORIN_PATH, options);
    ASSERT_TRUE(s.waitFor(tavorin::VersionLine)) << "no title screen";
    s.send("x");
    ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS")) << "no main menu";
    // Every screen once; only what is drawn whole is waited for, the rest
    // is given time to settle (a screen sends only the cells that change).
    const std::string enter = "\r";
    const std::string visits[] = {
        "c", "12 25 1990" + enter, "x", "m",                // common to Hebrew
        "h", enter + enter, "x", "m",                       // Hebrew to common
        "y", enter + enter, "x", "m",                       // yahrzeit dates
        "o", enter, "x", "m",                               // observances
        "m", enter, "x", "s" + enter, "x", "m",             // month relationships, a calendar
        "i", "x",                                           // information
    };
    for (const std::string& keys : visits) {
        s.send(keys);
        s.settle(250);
    }
    s.send("q");
    EXPECT_TRUE(s.waitFor("SHALOM!")) << "no closing screen";
    s.send("x");
    const auto e = s.waitExit(10);
    ASSERT_TRUE(e.exited) << "the program did not end";
    EXPECT_EQ(e.status, 0) << "the full screen ran code laid out for the command line "
                              "(a fault there), see tools/code_layout.ld";
}

}  // namespace
