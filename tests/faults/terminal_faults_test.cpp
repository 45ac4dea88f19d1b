// The program on a pseudo-terminal when the terminal fails it: hung up,
// terminated, or in a locale that cannot show Unicode.

#include <gtest/gtest.h>
#include <termios.h>

#include <cstdio>
#include <regex>

#include "support/pty_session.h"

namespace tavorin::testing {
namespace {

const std::string Program = TAVORIN_PATH;
constexpr const char* CtrlY = "\x19";

// Past the title into the main menu.
void toMainMenu(PtySession& s) {
    ASSERT_TRUE(s.waitFor("Version 1.08")) << "no title screen";
    s.send("x");
    ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS")) << "no main menu";
    s.settle(200);
}

// Into the date prompt of the common-to-Hebrew screen.
void toDatePrompt(PtySession& s) {
    toMainMenu(s);
    s.send("c");
    ASSERT_TRUE(s.waitFor("Common date")) << "no date prompt";
    s.settle(200);
}

enum class HangUp { Signal, MasterClosed, MasterClosedSignalBlocked };

struct HangUpCase {
    const char* name;
    HangUp how;
    bool inPrompt;
};

// However the terminal goes, and wherever the program waits for it, the
// program ends at once with 129 instead of spinning on a dead descriptor.
TEST(TerminalFaults, HangUpEndsTheRunAtOnce) {
    const HangUpCase cases[] = {
        {"SIGHUP in the main menu", HangUp::Signal, false},
        {"pty closed in the main menu", HangUp::MasterClosed, false},
        {"pty closed in a date prompt", HangUp::MasterClosed, true},
        {"pty closed, SIGHUP blocked, main menu", HangUp::MasterClosedSignalBlocked, false},
        {"pty closed, SIGHUP blocked, date prompt", HangUp::MasterClosedSignalBlocked, true},
    };
    for (const HangUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        options.blockHangUp = c.how == HangUp::MasterClosedSignalBlocked;
        PtySession s(Program, options);
        if (c.inPrompt)
            toDatePrompt(s);
        else
            toMainMenu(s);
        if (c.how == HangUp::Signal)
            kill(s.pid(), SIGHUP);
        else
            s.closeMaster();
        const PtyExit e = s.waitExit(5);
        ASSERT_TRUE(e.exited) << "still running 5 s after the hang-up";
        EXPECT_EQ(e.status, 129);
        EXPECT_LT(e.seconds, 1.0);
        // The whole run, start-up included, idles in between: well under a
        // second of CPU unless something spun.
        EXPECT_LT(e.cpuSeconds, 0.5);
        std::printf("%-42s exit %d after %.3f s, CPU of the run %.3f s\n", c.name, e.status,
                    e.seconds, e.cpuSeconds);
    }
}

// SIGTERM: the terminal is given back (mouse reports off, normal screen,
// cursor shown, line modes back) before the message, status 143.
TEST(TerminalFaults, TerminateRestoresTheTerminal) {
    PtySession s(Program);
    toMainMenu(s);
    termios during{};
    ASSERT_EQ(tcgetattr(s.master(), &during), 0);
    EXPECT_FALSE(during.c_lflag & ICANON);
    EXPECT_FALSE(during.c_lflag & ECHO);

    const std::size_t before = s.output().size();
    kill(s.pid(), SIGTERM);
    const PtyExit e = s.waitExit(5);
    ASSERT_TRUE(e.exited);
    EXPECT_EQ(e.status, 143);
    termios after{};
    ASSERT_EQ(tcgetattr(s.master(), &after), 0);
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_TRUE(after.c_lflag & ISIG);

    const std::string tail = s.output().substr(before);
    const auto message = tail.find("TAVORIN terminated.");
    ASSERT_NE(message, std::string::npos) << tail;
    const std::string restore = tail.substr(0, message);
    EXPECT_NE(restore.find("\x1b[?1003l"), std::string::npos) << "motion reports left on";
    EXPECT_NE(restore.find("\x1b[?1049l"), std::string::npos) << "alternate screen left on";
    EXPECT_NE(restore.find("\x1b[?25h"), std::string::npos) << "cursor left hidden";
}

// LANG=C: the frames come through the terminal's line-drawing set and not
// one byte of 0x80 or more reaches the terminal, from the title through a
// conversion with its calendars to the closing screen.
TEST(TerminalFaults, PlainLocaleSendsOnlyAscii) {
    PtyOptions options;
    options.env = {{"LANG", "C"}, {"LC_ALL", "C"}};
    PtySession s(Program, options);
    toDatePrompt(s);
    s.send(CtrlY);
    s.send("12 25 1990\r");
    ASSERT_TRUE(s.waitFor("5751")) << "no conversion result";
    s.settle(200);
    s.send("x");   // past "Press any key"
    ASSERT_TRUE(s.waitFor("MAKE SELECTION"));
    s.settle(200);
    s.send("m");
    s.settle(300);
    s.send("q");
    ASSERT_TRUE(s.waitFor("SHALOM!"));
    s.settle(200);
    s.send("x");
    const PtyExit e = s.waitExit(5);
    ASSERT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);

    const std::string& out = s.output();
    std::size_t high = 0;
    for (char c : out)
        if (static_cast<unsigned char>(c) >= 0x80) ++high;
    EXPECT_EQ(high, 0u) << "bytes of 0x80 or more sent";
    // A corner and a line in xterm's line-drawing set: smacs, colours, "lq".
    EXPECT_TRUE(std::regex_search(out, std::regex("\x1b\\(0(\x1b\\[[0-9;]*m)*lq")))
        << "no line drawing";
}

}  // namespace
}  // namespace tavorin::testing
