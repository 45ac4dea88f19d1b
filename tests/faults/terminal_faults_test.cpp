// The program on a pseudo-terminal when the terminal fails it: hung up,
// terminated, or in a locale that cannot show Unicode; and fed what no
// keyboard types: bytes that are no UTF-8, input that never pauses, broken
// and oversized escape sequences, the keypad in application mode, every
// signal, a stop and a continue, a size the environment lies about, a mouse.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "support/pty_session.h"
#include "words/version.h"

namespace tavorin::testing {
namespace {

const std::string Program = TAVORIN_PATH;
constexpr const char* CtrlY = "\x19";

// Past the title into the main menu.
void toMainMenu(PtySession& s) {
    ASSERT_TRUE(s.waitFor(VersionLine)) << "no title screen";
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

// A terminfo folder of the test's own, with entries compiled from source
// by tic; removed with it.
class TerminfoFolder {
public:
    explicit TerminfoFolder(const std::string& source) {
        char name[] = "/tmp/tavorin-terminfo-XXXXXX";
        if (mkdtemp(name) == nullptr) return;
        path_ = name;
        const std::string file = path_ + "/entries.src";
        std::ofstream(file) << source;
        const std::string command = "tic -x -o " + path_ + " " + file + " 2>/dev/null";
        compiled_ = std::system(command.c_str()) == 0;
    }
    ~TerminfoFolder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    TerminfoFolder(const TerminfoFolder&) = delete;
    TerminfoFolder& operator=(const TerminfoFolder&) = delete;
    const std::string& path() const { return path_; }
    bool compiled() const { return compiled_; }

private:
    std::string path_;
    bool compiled_ = false;
};

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += text;
    return out;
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

// A terminal type that cannot start gets one line naming it, status 1, and
// nothing of the name that a terminal would obey.
TEST(TerminalFaults, AnUnusableTerminalTypeIsNamedSafely) {
    struct Case {
        const char* name;
        std::string type;
        const char* shown;
    };
    const Case cases[] = {
        {"unknown", "no-such-terminal", "(TERM=no-such-terminal)."},
        {"a path out of the database", "../../../etc/passwd", "(TERM=../../../etc/passwd)."},
        {"control bytes", "x\033[2J\033]0;owned\007\x9b" "31m", "(TERM=x?[2J?]0;owned??31m)."},
        {"too long", std::string(300, 'v'), "...)."},
        {"no cursor addressing", "dumb", "cannot place the cursor (TERM=dumb)."},
        // A colour string that grows to megabytes: refused before anything is sent.
        {"a crafted colour string", "crafted",
         "control string too long to send (TERM=crafted)."},
        {"a crafted cursor move", "crafted-move",
         "control string too long to send (TERM=crafted-move)."},
    };
    const TerminfoFolder crafted(
        "crafted|colours of 3 MB,\n\tsetaf=" + repeated("%p1%0999d", 3000) +
        ",\n\tuse=xterm-256color,\n"
        "crafted-move|a move of 2 kB,\n\tcup=\\E[%i%p1%01000d;%p2%01000dH,\n\tuse=xterm-256color,\n");
    ASSERT_TRUE(crafted.compiled()) << "tic failed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        options.env = {{"TERM", c.type}, {"TERMINFO", crafted.path()}};
        PtySession s(Program, options);
        const PtyExit e = s.waitExit(5);
        ASSERT_TRUE(e.exited);
        EXPECT_EQ(e.status, 1);
        EXPECT_NE(s.output().find(c.shown), std::string::npos) << s.output();
        EXPECT_EQ(s.output().find('\033'), std::string::npos) << "an escape reached the terminal";
        EXPECT_EQ(s.output().find('\x9b'), std::string::npos);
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

// A locale that is not UTF-8 (C, POSIX, and en_US, whose name gives no
// character set: an English locale that is not UTF-8, or none installed):
// the frames come through the terminal's line-drawing set and not one byte
// of 0x80 or more reaches the terminal, from the title through a conversion
// with its calendars to the closing screen.
TEST(TerminalFaults, PlainLocaleSendsOnlyAscii) {
    for (const char* locale : {"C", "POSIX", "en_US"}) {
        SCOPED_TRACE(locale);
        PtyOptions options;
        options.env = {{"LANG", locale}, {"LC_ALL", locale}};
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
}

// 12-25-1990 converted: the program still reads keys as it should.
void convertsChristmas1990(PtySession& s, std::string_view keys = "\x19" "12 25 1990\r") {
    s.send(keys);
    EXPECT_TRUE(s.waitFor("Tevet 8, 5751")) << "no conversion result";
}

void quits(PtySession& s) {
    s.send("q");
    ASSERT_TRUE(s.waitFor("SHALOM!")) << "no closing screen";
    s.settle(100);
    s.send("x");
    const PtyExit e = s.waitExit(5);
    ASSERT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
}

// From a conversion's result: past its prompt, its menu back to the main
// menu, and out.
void leavesResultAndQuits(PtySession& s) {
    s.send("x");
    ASSERT_TRUE(s.waitFor("MAKE SELECTION"));
    s.settle(100);
    s.send("m");
    ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS"));
    s.settle(100);
    quits(s);
}

// Each terminal is sent the colours in its own terms: RGB values where the
// entry takes colours as RGB (colour 9 is not 0:0:9), setf and setb in their
// blue-green-red order (the PC's own numbers).
TEST(TerminalFaults, ColoursGoInEachTerminalsOwnTerms) {
    const TerminfoFolder crafted(
        "setfterm|colours by setf and setb only,\n"
        "\tsetaf@, setab@, setf=\\E[<f%p1%d>, setb=\\E[<b%p1%d>, use=xterm-256color,\n");
    ASSERT_TRUE(crafted.compiled()) << "tic failed";
    struct Case {
        const char* type;
        std::vector<std::string> sent;   // each somewhere in the output
        std::string never;               // a pattern never in it
    };
    const Case cases[] = {
        // Blue is 0:0:170, bright white 255:255:255; nothing near black but black.
        {"xterm-direct", {"\x1b[48:2::0:0:170m", "\x1b[38:2::255:255:255m"},
         "38:2::0:0:([1-9]|1[0-5])m"},
        {"alacritty-direct", {"\x1b[48;2;0;0;170m", "\x1b[38;2;255;255;255m"},
         "38;2;0;0;([1-9]|1[0-5])m"},
        // The title's blue is 1 and its bright white 15, as the PC numbers them.
        {"setfterm", {"\x1b[<b1>", "\x1b[<f15>"}, "<b4>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PtyOptions options;
        options.env = {{"TERM", c.type}, {"TERMINFO", crafted.path()}};
        PtySession s(Program, options);
        toDatePrompt(s);
        convertsChristmas1990(s);
        s.settle(200);
        ASSERT_NO_FATAL_FAILURE(leavesResultAndQuits(s));
        const std::string& out = s.output();
        for (const std::string& bytes : c.sent)
            EXPECT_NE(out.find(bytes), std::string::npos) << ::testing::PrintToString(bytes);
        EXPECT_FALSE(std::regex_search(out, std::regex(c.never))) << c.never;
    }
}

long peakKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

bool running(PtySession& s, double seconds) { return !s.waitExit(seconds).exited; }

// The terminal given back: line modes on, and the restore sequences sent
// after the given output position.
void expectRestored(PtySession& s, std::size_t from) {
    termios after{};
    ASSERT_EQ(tcgetattr(s.master(), &after), 0);
    EXPECT_TRUE(after.c_lflag & ICANON) << "canonical input left off";
    EXPECT_TRUE(after.c_lflag & ECHO) << "echo left off";
    const std::string tail = s.output().substr(from);
    EXPECT_NE(tail.find("\x1b[?1003l"), std::string::npos) << "motion reports left on";
    EXPECT_NE(tail.find("\x1b[?1006l"), std::string::npos) << "SGR reports left on";
    EXPECT_NE(tail.find("\x1b[?1049l"), std::string::npos) << "alternate screen left on";
    EXPECT_NE(tail.find("\x1b[?25h"), std::string::npos) << "cursor left hidden";
    EXPECT_NE(tail.find("\x1b[?1l\x1b>"), std::string::npos) << "keypad mode left on";
    // The terminal's own cursor shape, not the steady block of Se.
    EXPECT_NE(tail.find("\x1b[0 q"), std::string::npos) << "cursor shape not given back";
    EXPECT_EQ(tail.find("\x1b[2 q"), std::string::npos) << "cursor left a steady block";
}

// The keypad is set to send the keys as the entry has them (smkx) on the
// way in, and back (rmkx) on the way out; the arrows it then sends move.
TEST(TerminalFaults, TheKeypadSendsTheEntrysKeys) {
    PtySession s(Program);
    ASSERT_TRUE(s.waitFor("Version 1.08"));
    const std::string& out = s.output();
    const std::size_t keypad = out.find("\x1b[?1h\x1b=");
    ASSERT_NE(keypad, std::string::npos) << "keypad not set to send its keys";
    EXPECT_LT(keypad, out.find("Version 1.08"));
    s.send("x");
    ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS"));
    s.settle(200);
    s.send("\x1bOB");   // kcud1 in that mode: the second item takes the highlight
    EXPECT_TRUE(s.waitFor("ebrew to Common Date", 3)) << "the entry's Down did not move";
    quits(s);
    EXPECT_NE(s.output().rfind("\x1b[?1l\x1b>"), std::string::npos) << "keypad left sending its keys";
}

// On a terminal without a screen of the shell's own (vt100), however the
// program ends, the screen is cleared and what follows stands alone at its
// top: the message, on a line of its own, or nothing.
TEST(TerminalFaults, WithoutAFullScreenModeTheScreenIsLeftCleared) {
    enum class End { CtrlC, Terminate, Quit };
    struct Case {
        const char* name;
        End end;
        const char* message;
        int status;
    };
    const Case cases[] = {
        {"Ctrl+C", End::CtrlC, "TAVORIN aborted by user!\r\n", 130},
        {"SIGTERM", End::Terminate, "TAVORIN terminated.\r\n", 143},
        {"QUIT", End::Quit, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        options.env = {{"TERM", "vt100"}};
        PtySession s(Program, options);
        toMainMenu(s);
        if (c.end == End::CtrlC) s.send("\x03");
        if (c.end == End::Terminate) kill(s.pid(), SIGTERM);
        if (c.end == End::Quit) {
            s.send("q");
            ASSERT_TRUE(s.waitFor("SHALOM!"));
            s.settle(100);
            s.send("x");
        }
        const PtyExit e = s.waitExit(5);
        ASSERT_TRUE(e.exited);
        EXPECT_EQ(e.status, c.status);
        const std::string& out = s.output();
        const std::size_t clear = out.rfind("\x1b[H\x1b[J");
        ASSERT_NE(clear, std::string::npos) << "the screen was not cleared";
        // After the clear: control sequences, then only the message.
        const std::string after = std::regex_replace(
            out.substr(clear), std::regex("\x1b(\\[[0-9;?]*[A-Za-z]|[()][0-9AB]|[=>78])|[\x0e\x0f]"), "");
        EXPECT_EQ(after, c.message);
    }
}

// A byte that is no UTF-8 means nothing, in a menu or a prompt; where the
// locale is not UTF-8 it is a code page 437 character, which a date field
// does not take either; a picture of a control code is no control key. The
// program goes on.
TEST(HostileInput, BytesThatAreNoUtf8AreIgnored) {
    struct Case {
        const char* name;
        const char* locale;
        const char* bytes;
    };
    const Case cases[] = {
        {"e9, UTF-8", "C.UTF-8", "\xe9"},
        {"lone continuation bytes, UTF-8", "C.UTF-8", "\x80\xbf"},
        {"cut sequence then a key, UTF-8", "C.UTF-8", "\xe2\x95" "1"},
        {"8-bit Alt key, UTF-8", "C.UTF-8", "\xf8\xff\xfe"},
        // Pictures of Ctrl+C, Esc, Ctrl+Y, Backspace and Enter: characters, no keys.
        {"pictures of control codes, UTF-8", "C.UTF-8", "\u2665\u2190\u2193\u25d8\u266a"},
        {"e9, C locale", "C", "\xe9"},
        {"e9 ff 80, C locale", "C", "\xe9\xff\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyOptions options;
        options.env = {{"LANG", c.locale}, {"LC_ALL", c.locale}};
        PtySession s(Program, options);
        toMainMenu(s);
        s.send(c.bytes);
        ASSERT_TRUE(running(s, 0.3)) << "ended on the byte in the menu";
        s.send("c");
        ASSERT_TRUE(s.waitFor("Common date"));
        s.settle(100);
        s.send(c.bytes);
        ASSERT_TRUE(running(s, 0.3)) << "ended on the byte in the prompt";
        convertsChristmas1990(s);
        s.settle(100);
        ASSERT_NO_FATAL_FAILURE(leavesResultAndQuits(s));
    }
}

enum class Ending { Terminate, Interrupt, HangUp };

// Input that never pauses: memory stays put, the screen keeps up, and a
// signal or hang-up ends the run at once while the input still pours in.
TEST(HostileInput, InputThatNeverPausesStaysBoundedAndSignalsStillAct) {
    struct Case {
        const char* name;
        std::string chunk;   // sent over and over
        Ending ending;
        int status;
    };
    std::string escapeStorm;
    for (int i = 0; i < 200; ++i) escapeStorm += "\x1b[<1;2<3\x1b[99999;";
    const Case cases[] = {
        {"x at full speed, SIGTERM", std::string(4096, 'x'), Ending::Terminate, 143},
        {"Down and Up, SIGINT", "\x1b[B\x1b[A", Ending::Interrupt, 130},
        {"broken escape storm, SIGHUP", escapeStorm, Ending::HangUp, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession s(Program);
        toMainMenu(s);
        const long peakBefore = peakKilobytes(s.pid());
        std::atomic<bool> stop{false};
        std::atomic<long> sent{0};
        const int master = s.master();
        // Never blocked in a write, so the writer stops when told.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        std::thread writer([&] {
            pollfd p{master, POLLOUT, 0};
            while (!stop) {
                if (poll(&p, 1, 20) <= 0) continue;
                const ssize_t n = write(master, c.chunk.data(), c.chunk.size());
                if (n > 0) sent += n;
                else if (errno != EAGAIN) break;
            }
        });
        // Two seconds of it; the screen is read meanwhile.
        const std::size_t shownBefore = s.output().size();
        s.waitFor("never shown", 1.0);
        const std::size_t shownHalfway = s.output().size();
        s.waitFor("never shown", 1.0);
        const long peakDuring = peakKilobytes(s.pid());

        const std::size_t before = s.output().size();
        switch (c.ending) {
            case Ending::Terminate: kill(s.pid(), SIGTERM); break;
            case Ending::Interrupt: kill(s.pid(), SIGINT); break;
            case Ending::HangUp: kill(s.pid(), SIGHUP); break;
        }
        const PtyExit e = s.waitExit(5);
        stop = true;
        writer.join();
        ASSERT_TRUE(e.exited) << "still running after the signal";
        EXPECT_EQ(e.status, c.status);
        EXPECT_LT(e.seconds, 1.0) << "the signal waited for the input to stop";
#ifndef __SANITIZE_ADDRESS__
        // (The sanitizer's allocator holds freed memory back, so there the
        // peak says nothing.)
        EXPECT_LT(peakDuring - peakBefore, 2048) << "memory grew with the input";
#endif
        if (c.ending == Ending::Interrupt) {
            EXPECT_GT(shownHalfway, shownBefore) << "the screen did not keep up";
        }
        if (c.ending != Ending::HangUp) expectRestored(s, before);
        std::printf("%-30s %ld bytes in, peak %ld -> %ld kB, ended after %.3f s\n", c.name,
                    sent.load(), peakBefore, peakDuring, e.seconds);
    }
}

// Numbers past any int, and a mouse report cut inside the Esc delay: the
// program neither overflows (the sanitizer build aborts on that) nor waits
// inside a read, so the first signal acts.
TEST(HostileInput, OversizedAndBrokenSequences) {
    struct Case {
        const char* name;
        const char* bytes;
        Ending ending;   // what ends the run after the bytes
        int status;
    };
    const Case cases[] = {
        {"huge key number, then QUIT", "\x1b[99999999999~", Ending::Terminate, 0},
        {"huge mouse report, then QUIT", "\x1b[<35;2000000000;2000000000M", Ending::Terminate, 0},
        {"huge X10 and wheel reports, then QUIT",
         "\x1b[<64;99999999999999;1M\x1b[<65;1;99999999999999M\x1b[M\xff\xff\xff", Ending::Terminate, 0},
        {"broken mouse report, SIGINT", "\x1b[<1;2<3", Ending::Interrupt, 130},
        {"broken mouse report, SIGTERM", "\x1b[<1;2<3", Ending::Terminate, 143},
        {"broken mouse report, SIGHUP", "\x1b[<1;2<3", Ending::HangUp, 129},
        {"lone Esc prefix, SIGTERM", "\x1b[", Ending::Terminate, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession s(Program);
        toMainMenu(s);
        s.send(c.bytes);
        if (c.status == 0) {
            ASSERT_TRUE(running(s, 0.3));
            quits(s);
            continue;
        }
        kill(s.pid(), c.ending == Ending::Interrupt ? SIGINT
                      : c.ending == Ending::HangUp  ? SIGHUP
                                                    : SIGTERM);
        const PtyExit e = s.waitExit(5);
        ASSERT_TRUE(e.exited) << "the first signal was swallowed";
        EXPECT_EQ(e.status, c.status);
        EXPECT_LT(e.seconds, 1.0);
    }
}

// A terminal that has stopped reading, its buffers full of repaints: every
// signal still ends the program at once, and the line modes come back.
TEST(HostileInput, AStalledTerminalHoldsNoSignal) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const int signals[] = {SIGTERM, SIGHUP, SIGINT, SIGSEGV};
    for (const int sig : signals) {
        SCOPED_TRACE(std::string("signal ") + std::to_string(sig));
        PtySession s(Program);
        toMainMenu(s);
        // Each change of size repaints the whole screen; nothing is read from here on.
        for (int k = 0; k < 120; ++k) {
            s.resize(25 + k % 2, 80 + k % 2);
            usleep(5000);
        }
        int unread = 0;
        ASSERT_EQ(ioctl(s.master(), FIONREAD, &unread), 0);
        ASSERT_GT(unread, 1000) << "the terminal never filled";
        kill(s.pid(), sig);
        const PtyExit e = s.waitExit(5, false);
        ASSERT_TRUE(e.exited) << "the signal waited for the terminal";
        EXPECT_EQ(e.status, sig == SIGTERM ? 143 : sig == SIGHUP ? 129 : 128 + sig);
        EXPECT_LT(e.seconds, 1.0);
        termios after{};
        ASSERT_EQ(tcgetattr(s.master(), &after), 0);
        EXPECT_TRUE(after.c_lflag & ICANON) << "canonical input left off";
        EXPECT_TRUE(after.c_lflag & ECHO) << "echo left off";
    }
}

// Every signal whose default ends the process gives the terminal back
// first, keypad mode included, and then ends the process as that signal.
TEST(HostileInput, EverySignalThatEndsTheProcessRestoresTheTerminal) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const int signals[] = {SIGUSR1, SIGUSR2,   SIGALRM, SIGXCPU, SIGXFSZ,  SIGVTALRM,
                           SIGPROF, SIGSYS,    SIGTRAP, SIGIO,   SIGPWR,   SIGSTKFLT,
                           SIGSEGV, SIGABRT,   SIGBUS,  SIGFPE,  SIGILL,   SIGRTMIN + 1};
    for (int sig : signals) {
        SCOPED_TRACE(std::string("signal ") + std::to_string(sig));
        PtySession s(Program);
        toMainMenu(s);
        const std::size_t before = s.output().size();
        kill(s.pid(), sig);
        const PtyExit e = s.waitExit(5);
        ASSERT_TRUE(e.exited);
        EXPECT_EQ(e.status, 128 + sig);
        expectRestored(s, before);
    }
}

// A stop from outside (SIGSTOP), the shell's own modes meanwhile, then
// SIGCONT: the program's modes come back and the whole screen is drawn again.
TEST(HostileInput, ContinueAfterAStopAppliesTheModesAndRepaints) {
    PtySession s(Program);
    toMainMenu(s);
    termios raw{};
    ASSERT_EQ(tcgetattr(s.master(), &raw), 0);
    kill(s.pid(), SIGSTOP);
    usleep(100000);
    termios cooked = raw;
    cooked.c_lflag |= ICANON | ECHO;
    ASSERT_EQ(tcsetattr(s.master(), TCSANOW, &cooked), 0);
    const std::size_t before = s.output().size();
    kill(s.pid(), SIGCONT);
    ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS", 5)) << "no repaint after SIGCONT";
    s.settle(200);
    EXPECT_NE(s.output().find("Relationships for Year", before), std::string::npos)
        << "the menu was not repainted whole";
    termios after{};
    ASSERT_EQ(tcgetattr(s.master(), &after), 0);
    EXPECT_FALSE(after.c_lflag & ICANON);
    EXPECT_FALSE(after.c_lflag & ECHO);
    quits(s);
}

// The numeric keypad in application mode types digits, separators and
// Enter; its 1, 3, 7 and 9 are not End, PgDn, Home and PgUp.
TEST(HostileInput, KeypadInApplicationModeTypesItsCharacters) {
    // ESC O p..y are 0..9, m is -, n is ., o is /, M is Enter.
    auto pad = [](std::string_view keys) {
        std::string out;
        for (char k : keys) {
            out += "\x1bO";
            out += k >= '0' && k <= '9' ? static_cast<char>('p' + (k - '0'))
                   : k == '-'           ? 'm'
                   : k == '.'           ? 'n'
                   : k == '/'           ? 'o'
                                        : 'M';
        }
        return out;
    };
    const std::string cases[] = {pad("12-25-1990\r"), pad("12.25.1990\r"), pad("12/25/1990\r")};
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        PtySession s(Program);
        toDatePrompt(s);
        convertsChristmas1990(s, "\x19" + keys);
    }
}

// The size the terminal reports counts, whatever LINES and COLUMNS say:
// the frame is drawn within 80 x 25 and no false screen error is given.
TEST(HostileInput, TheTerminalsOwnSizeCounts) {
    const std::pair<const char*, const char*> cases[] = {{"200", "300"}, {"10", "10"}, {"x", "-5"}};
    for (const auto& [lines, columns] : cases) {
        SCOPED_TRACE(std::string("LINES=") + lines + " COLUMNS=" + columns);
        PtyOptions options;
        options.env = {{"LINES", lines}, {"COLUMNS", columns}};
        PtySession s(Program, options);
        toMainMenu(s);
        const std::regex move("\x1b\\[([0-9]+);([0-9]+)H");
        const std::string& out = s.output();
        for (auto it = std::sregex_iterator(out.begin(), out.end(), move);
             it != std::sregex_iterator(); ++it) {
            ASSERT_LE(std::stoi((*it)[1]), 25) << "a row past the terminal";
            ASSERT_LE(std::stoi((*it)[2]), 80) << "a column past the terminal";
        }
        quits(s);
    }
}

// The notice of a terminal made too small is wrapped at its blanks to the
// width there is, never cut.
TEST(HostileInput, TheTooSmallNoticeWrapsToTheWidth) {
    struct Case {
        int columns;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {60, {"Please make the terminal at least 80 x 25."}},
        {41, {"Please make the terminal at least 80 x", "25."}},
        {20, {"Please make the", "terminal at least 80", "x 25."}},
        {12, {"Please make", "the terminal", "at least 80", "x 25."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        PtySession s(Program);
        toMainMenu(s);
        s.resize(20, c.columns);
        for (const std::string& line : c.lines) EXPECT_TRUE(s.waitFor(line, 3)) << line;
    }
}

// Keys typed while the terminal is too small reach nothing: a Q then does
// not quit once the size is back.
TEST(HostileInput, KeysWhileTheTerminalIsTooSmallAreDiscarded) {
    struct Case {
        const char* name;
        const char* keys;
    };
    const Case cases[] = {{"QUIT's letter", "q"}, {"Enter on the first item", "\r"},
                          {"a mouse click", "\x1b[<0;30;9M\x1b[<0;30;9m"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession s(Program);
        toMainMenu(s);
        s.resize(20, 60);
        ASSERT_TRUE(s.waitFor("Please make the terminal at least 80 x 25."));
        s.settle(100);
        s.send(c.keys);
        s.settle(200);
        s.resize(25, 80);
        ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS")) << "the menu did not come back";
        s.settle(300);
        EXPECT_EQ(s.output().find("SHALOM!"), std::string::npos);
        EXPECT_EQ(s.output().find("Common date"), std::string::npos);
        quits(s);
    }
}

// SGR mouse reports at the terminal: a button still held when a menu opens
// selects in it; a click made and let go before it opened does not.
TEST(HostileInput, OnlyAClickOnTheMenuItselfChoosesInIt) {
    // Where does not matter: a click chooses the highlighted item.
    const std::string press = "\x1b[<0;30;8M";
    const std::string release = "\x1b[<0;30;8m";
    struct Case {
        const char* name;
        std::string atTitle;   // sent while the title shows
        std::string inMenu;    // sent once the menu is up
        bool chooses;
    };
    const Case cases[] = {
        {"click on the title", press + release, "", false},
        {"held from the title", press, "", true},
        {"click in the menu", "", press + release, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession s(Program);
        ASSERT_TRUE(s.waitFor(VersionLine));
        s.settle(100);
        s.send(c.atTitle);
        s.send("x");
        ASSERT_TRUE(s.waitFor("MAIN MENU SELECTIONS"));
        s.settle(200);
        s.send(c.inMenu);
        s.settle(300);
        EXPECT_EQ(s.output().find("Common date") != std::string::npos, c.chooses);
    }
}

}  // namespace
}  // namespace tavorin::testing
