// The full screen never runs the code laid out apart for the command line:
// every screen once with that code made unreadable (code_layout_guard), and
// the program ends as it should. Running any of it would fault, and would
// cost every session the memory the layout saves. The guard reports how
// much it made unreadable, and the command line's functions that the
// layout left among the code that runs: a program without the layout, or
// with command-line code its patterns no longer take, fails here too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/pty_session.h"
#include "support/read_file.h"
#include "words/version.h"

namespace {

using tavorin::testing::PtyOptions;
using tavorin::testing::PtySession;

TEST(CodeLayout, EveryScreenRunsWithoutTheCommandLinesCode) {
    char folder[] = "/tmp/tavorin-code-layout-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string report = std::string(folder) + "/guarded";
    PtyOptions options;
    options.env = {{"LD_PRELOAD", TAVORIN_GUARD_PATH}, {"TAVORIN_GUARD_REPORT", report}};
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
    // The parser and the JSON writer alone take well over 64 KB.
    std::istringstream lines(tavorin::testing::readFile(report));
    unlink(report.c_str());
    rmdir(folder);
    std::string guarded;
    ASSERT_TRUE(std::getline(lines, guarded)) << "the guard did not run in the program";
    EXPECT_GE(std::strtoull(guarded.c_str(), nullptr, 10), 64u * 1024)
        << "the code laid out for the command line is missing from the program "
           "(tools/code_layout.ld not applied?)";
    std::string strays, name;
    int count = 0;
    while (std::getline(lines, name)) {
        if (++count <= 10) strays += "\n  " + name;
    }
    EXPECT_EQ(count, 0) << count << " functions of the command line lie among the code the "
                        << "full screen runs (tools/code_layout.ld takes them no longer?):" << strays;
}

}  // namespace
