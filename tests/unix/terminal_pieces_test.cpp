// The pieces of the terminal console: the mouse tracker, the attribute
// rendition, what each signal does, and the profile made from the entry.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "unix/mouse_tracker.h"
#include "unix/rendition.h"
#include "unix/terminal_profile.h"
#include "unix/terminal_signals.h"

namespace tavorin {
namespace {

using A = MouseReport::Action;

// Reports in, then what the driver answers: motion, then buttons twice
// (the second read shows what a latched press leaves).
TEST(MouseTracker, ReportsToCountsAndButtons) {
    struct Case {
        const char* name;
        std::vector<MouseReport> reports;
        MouseMotion motion;
        int buttons;
        int buttonsAgain;
    };
    const int Max = MotionLimit;
    const Case cases[] = {
        {"first report only places the pointer", {{A::Move, 0, 10, 5}}, {0, 0}, 0, 0},
        {"a row down, two columns left", {{A::Move, 0, 10, 5}, {A::Move, 0, 8, 6}},
         {-2 * CountsPerColumn, CountsPerRow}, 0, 0},
        {"wheel", {{A::WheelDown, 0, 1, 1}, {A::WheelDown, 0, 1, 1}, {A::WheelUp, 0, 1, 1}},
         {0, CountsPerRow}, 0, 0},
        {"click: pressed once, then not", {{A::Press, 1, 3, 3}, {A::Release, 1, 3, 3}}, {0, 0},
         LeftButton, 0},
        {"held: pressed on every read", {{A::Press, 1, 3, 3}}, {0, 0}, LeftButton, LeftButton},
        {"right held, X10 release lets both go",
         {{A::Press, 3, 3, 3}, {A::Press, 1, 3, 3}, {A::Release, 0, 3, 3}}, {0, 0}, LeftButton, 0},
        {"right held", {{A::Press, 3, 3, 3}}, {0, 0}, RightButton, RightButton},
        {"middle button means nothing", {{A::Press, 2, 3, 3}}, {0, 0}, 0, 0},
        {"reports outside the terminal are no positions",
         {{A::Move, 0, 10, 5}, {A::Move, 0, -200, -5}, {A::Move, 0, 0, 0}, {A::Move, 0, 10, 6}},
         {0, CountsPerRow}, 0, 0},
        {"a jump across every cell a report can name saturates",
         {{A::Move, 0, 1, 1}, {A::Move, 0, 99999, 99999}},
         {99998 * CountsPerColumn, Max}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseTracker t;
        for (const MouseReport& r : c.reports) t.take(r);
        const MouseMotion m = t.takeMotion();
        EXPECT_EQ(m.dx, c.motion.dx);
        EXPECT_EQ(m.dy, c.motion.dy);
        EXPECT_EQ(t.takeMotion().dy, 0) << "motion is taken once";
        EXPECT_EQ(t.takeButtons(), c.buttons);
        EXPECT_EQ(t.takeButtons(), c.buttonsAgain);
    }
}

// A new menu forgets a click made before it, but not a button still held.
TEST(MouseTracker, ForgettingClicksKeepsAButtonHeld) {
    struct Case {
        const char* name;
        std::vector<MouseReport> before;
        int buttons;
    };
    const Case cases[] = {
        {"clicked and let go", {{A::Press, 1, 1, 1}, {A::Release, 1, 1, 1}}, 0},
        {"still held", {{A::Press, 1, 1, 1}}, LeftButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseTracker t;
        for (const MouseReport& r : c.before) t.take(r);
        t.forgetClicks();
        EXPECT_EQ(t.takeButtons(), c.buttons);
    }
}

TEST(Rendition, AttributeAndCapabilitiesToVideo) {
    const DisplayCaps colour16 = colourCaps(256, 256, true);
    const DisplayCaps colour8 = colourCaps(8, 65, true);
    const DisplayCaps colour8NoBlink = colourCaps(8, 65, false);
    DisplayCaps mono;
    mono.monochrome = true;
    mono.hasBlink = true;
    DisplayCaps monoNoBlink;
    monoNoBlink.monochrome = true;
    struct Case {
        const char* name;
        std::uint8_t attr;
        DisplayCaps caps;
        Rendition r;
    };
    const Case cases[] = {
        // 16 colours: bright foregrounds are colours of their own
        {"white on blue, 16", 0x17, colour16, {false, false, false}},
        {"bright white on blue, 16", 0x1F, colour16, {false, false, false}},
        // 8 colours: bright is bold
        {"bright white on blue, 8", 0x1F, colour8, {true, false, false}},
        {"yellow on blue blinking, 8", 0x9E, colour8, {true, true, false}},
        {"blinking without blink: reverse", 0x9E, colour8NoBlink, {true, false, true}},
        // monochrome: bright is bold, a background is reverse
        {"mono white on black", 0x07, mono, {false, false, false}},
        {"mono bright on blue", 0x1F, mono, {true, false, true}},
        {"mono blinking on black, no blink", 0x87, monoNoBlink, {false, false, true}},
        {"mono blinking on blue, no blink", 0x97, monoNoBlink, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renditionOf(c.attr, c.caps), c.r);
    }
}

// PC colours in the terminal's order: PC blue is the terminal's blue (4),
// PC brown its yellow (3); bright foregrounds 8 on where it has them.
TEST(Rendition, ColoursInTheTerminalsOrder) {
    const DisplayCaps colour16 = colourCaps(256, 256, true);
    const DisplayCaps colour8 = colourCaps(8, 64, true);
    EXPECT_EQ(coloursOfPair(1, 6, colour16), (std::array<short, 2>{4, 3}));
    EXPECT_EQ(coloursOfPair(9, 4, colour16), (std::array<short, 2>{12, 1}));
    EXPECT_EQ(coloursOfPair(14, 1, colour16), (std::array<short, 2>{11, 4}));
    EXPECT_EQ(coloursOfPair(14, 1, colour8), (std::array<short, 2>{3, 4}));
}


TEST(TerminalSignals, EachSignalHasItsRole) {
    struct Case {
        int sig;
        SignalRole role;
    };
    const Case cases[] = {
        {SIGINT, SignalRole::Abort},      {SIGTERM, SignalRole::Abort},
        {SIGHUP, SignalRole::Abort},      {SIGQUIT, SignalRole::Abort},
        {SIGTSTP, SignalRole::Suspend},   {SIGCONT, SignalRole::Continue},
        {SIGWINCH, SignalRole::Resize},   {SIGPIPE, SignalRole::Ignore},
        {SIGCHLD, SignalRole::Leave},     {SIGURG, SignalRole::Leave},
        {SIGSTOP, SignalRole::Leave},     {SIGKILL, SignalRole::Leave},
        {SIGTTIN, SignalRole::Leave},     {SIGTTOU, SignalRole::Leave},
        {SIGUSR1, SignalRole::Restore},   {SIGUSR2, SignalRole::Restore},
        {SIGALRM, SignalRole::Restore},   {SIGXCPU, SignalRole::Restore},
        {SIGXFSZ, SignalRole::Restore},   {SIGVTALRM, SignalRole::Restore},
        {SIGPROF, SignalRole::Restore},   {SIGSYS, SignalRole::Restore},
        {SIGTRAP, SignalRole::Restore},   {SIGIO, SignalRole::Restore},
        {SIGPWR, SignalRole::Restore},    {SIGSTKFLT, SignalRole::Restore},
        {SIGSEGV, SignalRole::Restore},   {SIGABRT, SignalRole::Restore},
        {SIGBUS, SignalRole::Restore},    {SIGFPE, SignalRole::Restore},
        {SIGILL, SignalRole::Restore},    {SIGRTMIN, SignalRole::Restore},
        {SIGRTMAX, SignalRole::Restore},  {0, SignalRole::Leave},
    };
    for (const Case& c : cases) EXPECT_EQ(roleOf(c.sig), c.role) << "signal " << c.sig;
}

// In a child: the handlers installed, then a signal. An ending signal
// writes the restore bytes, whole however long they are, before the process
// ends as that signal; an abort signal only wakes the poll and is taken once.
TEST(TerminalSignals, EndingSignalsRestoreFirstAndAbortSignalsWake) {
    struct Case {
        int sig;
        bool ends;
    };
    // A way out longer than any fixed buffer would hold.
    const std::string restoreText = "RESTORE" + std::string(3000, 'r') + "END";
    for (const Case c : {Case{SIGUSR1, true}, Case{SIGSEGV, true}, Case{SIGRTMIN + 2, true},
                         Case{SIGTERM, false}, Case{SIGINT, false}}) {
        SCOPED_TRACE("signal " + std::to_string(c.sig));
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(out[0]);
            termios modes{};
            installSignalHandlers(out[1], -1, restoreText, modes, false);
            raise(c.sig);
            // Still here: the signal was to wake a poll and be taken.
            pollfd p{signalWakeDescriptor(), POLLIN, 0};
            const bool woke = poll(&p, 1, 0) == 1;
            const SignalEvents e = takeSignalEvents();
            const bool once = takeSignalEvents().abortSignal == 0;
            _exit(woke && e.abortSignal == c.sig && once ? 0 : 1);
        }
        close(out[1]);
        std::string written;
        char buffer[64];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) written.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (c.ends) {
            EXPECT_EQ(written, restoreText);
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.sig);
        } else {
            EXPECT_EQ(written, "");
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

// A terminal that takes nothing more (a full pipe here): the restore writes
// what it can without waiting, and the signal ends the process.
TEST(TerminalSignals, TheRestoreNeverWaitsForTheTerminal) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        fcntl(out[1], F_SETFL, O_NONBLOCK);
        const std::string block(4096, 'x');
        while (write(out[1], block.data(), block.size()) > 0) {
        }
        fcntl(out[1], F_SETFL, 0);   // blocking again, as a terminal's descriptor is
        termios modes{};
        installSignalHandlers(out[1], -1, "RESTORE", modes, false);
        raise(SIGUSR1);
        _exit(1);
    }
    close(out[1]);
    int status = 0;
    pid_t done = 0;
    for (int k = 0; k < 500 && done == 0; ++k) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) usleep(10000);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    ASSERT_EQ(done, pid) << "the restore waited on a terminal that takes nothing";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGUSR1);
}

// The profile is a value made from the entry and the environment alone:
// installed entries give what their capabilities say, and the entries the
// program cannot drive are refused with their reason.
TEST(TerminalProfile, FromTheEntryAndTheEnvironment) {
    struct Case {
        const char* type;
        bool noColour;
        const char* refusal;   // nullptr: a profile
        bool monochrome, directColour, coloursFirst, mouse;
    };
    const Case cases[] = {
        {"xterm-256color", false, nullptr, false, false, false, true},
        {"xterm-256color", true, nullptr, true, false, false, true},
        {"xterm-direct", false, nullptr, false, true, false, true},
        {"linux-16color", false, nullptr, false, false, true, true},   // kmous: a mouse
        {"ansi", false, nullptr, false, false, false, false},
        {"vt100", false, nullptr, true, false, false, false},
        {"dumb", false, "The terminal cannot place the cursor (TERM=dumb).", false, false, false, false},
        {"qume", false, "The terminal cannot place the cursor (TERM=qume).", false, false, false, false},
        {"no-such-type", false, "The terminal could not be started (TERM=no-such-type).", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TerminalEnvironment environment;
        environment.type = c.type;
        environment.noColour = c.noColour;
        auto entry = loadTerminfo(c.type);
        if (!entry && c.refusal == nullptr) {
            std::printf("%s is not installed here: passed over\n", c.type);
            continue;
        }
        const ProfileStart made = makeProfile(std::move(entry), environment);
        if (c.refusal != nullptr) {
            EXPECT_FALSE(made.profile.has_value());
            EXPECT_EQ(made.error, c.refusal);
            continue;
        }
        ASSERT_TRUE(made.profile.has_value()) << made.error;
        const TerminalProfile& p = *made.profile;
        EXPECT_EQ(p.caps.monochrome, c.monochrome);
        EXPECT_EQ(p.directColour, c.directColour);
        EXPECT_EQ(p.coloursFirst, c.coloursFirst);
        EXPECT_EQ(p.hasMouse, c.mouse);
    }
    // xterm's own keys, from its entry: the arrows as its keypad sends them
    // once set to, and the way in sets it.
    TerminalEnvironment environment;
    environment.type = "xterm-256color";
    const ProfileStart xterm = makeProfile(loadTerminfo("xterm-256color"), environment);
    ASSERT_TRUE(xterm.profile.has_value());
    const auto& keys = xterm.profile->keys;
    const auto up = std::find_if(keys.begin(), keys.end(), [](const TerminalKey& k) { return k.key == Key::Up; });
    ASSERT_NE(up, keys.end());
    EXPECT_EQ(up->bytes, "\x1bOA");
    EXPECT_NE(enterBytes(*xterm.profile).find("\x1b[?1h\x1b="), std::string::npos);
    EXPECT_EQ(xterm.profile->cursorStyleEnd, "\x1b[0 q");
}

}  // namespace
}  // namespace tavorin
