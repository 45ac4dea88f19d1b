// The program on a pseudo-terminal of 80 x 25: start-up time, idle CPU,
// bytes sent to the terminal per action, peak memory, and a burst of keys.
// Prints figures; passes or fails nothing.
//
// usage: terminal_bench PATH-TO-TAVORIN

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "peak_memory.h"
#include "support/pty_session.h"
#include "words/version.h"

namespace {

using tavorin::testing::Clock;
using tavorin::testing::secondsSince;
using Session = tavorin::testing::PtySession;

// Reads until the terminal has been quiet for a while; returns the bytes.
std::size_t bytesUntilQuiet(Session& s, int quietMs = 300) {
    const std::size_t before = s.output().size();
    s.settle(quietMs);
    return s.output().size() - before;
}

// User plus system CPU seconds of a process so far.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Times the process has woken up by itself so far: each wait that ends
// is a voluntary switch, each preemption an involuntary one.
long wakeUps(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    long total = 0;
    while (std::getline(in, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

long cpuTicks(pid_t pid) {
    return std::lround(cpuSeconds(pid) * static_cast<double>(sysconf(_SC_CLK_TCK)));
}

struct IdleCost {
    long wakeUps = 0;
    long ticks = 0;
};

// Wake-ups and CPU ticks over a stretch in which nothing is typed.
IdleCost idleCost(Session& s, double seconds) {
    s.settle(300);
    const long wakeBefore = wakeUps(s.pid());
    const long ticksBefore = cpuTicks(s.pid());
    const auto start = Clock::now();
    while (secondsSince(start) < seconds) s.settle(100);
    return {wakeUps(s.pid()) - wakeBefore, cpuTicks(s.pid()) - ticksBefore};
}

std::string idleFigure(const IdleCost& c) {
    return std::to_string(c.wakeUps) + " wake-ups, " + std::to_string(c.ticks) + " ticks";
}

// The peer: less showing a file, idling the same way.
IdleCost lessIdle(double seconds) {
    tavorin::testing::PtyOptions options;
    options.args = {"/etc/os-release"};
    Session s("less", options);
    if (!s.waitFor("NAME", 5)) return {-1, -1};
    return idleCost(s, seconds);
}

void idleRow(const char* what, const IdleCost& ours, const IdleCost& less) {
    std::printf("%-40s %26s   less %s   goal 0 and 0\n", what, idleFigure(ours).c_str(),
                idleFigure(less).c_str());
}

const std::string Down = "\x1b[B";
long hebcalPeak = 0;   // kB, the median of runs stopped at their exit
const std::string Enter = "\r";
const std::string CtrlY = "\x19";
const std::string Esc = "\x1b";

// Each line flushed at once: the children forked later must not inherit
// unwritten lines (and the figures show as they come).
void row(const char* what, const std::string& figure, const char* goal) {
    std::printf("%-52s %14s   %s\n", what, figure.c_str(), goal);
    std::fflush(stdout);
}

std::string fixed(double v, const char* unit, int decimals = 3) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, v, unit);
    return text;
}

// To the main menu: the title pause ends on the first key.
bool toMainMenu(Session& s) {
    s.send("x");
    return s.waitFor("MAIN MENU SELECTIONS");
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How many times faster we are than the peer, as "N.Nx".
std::string ratio(double peer, double ours) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", ours > 0 ? peer / ours : 0.0);
    return text;
}

void startUp(const std::string& program) {
    std::vector<double> ours, hebcal;
    std::vector<double> hebcalPeaks;
    for (int i = 0; i < 20; ++i) {
        {
            const auto start = Clock::now();
            Session s(program);
            s.send("x");   // typed before the program has started
            // The menu and its first highlight come in one refresh.
            if (s.waitFor("MAIN MENU SELECTIONS")) ours.push_back(secondsSince(start) * 1000);
        }
        {
            const auto start = Clock::now();
            tavorin::testing::PtyOptions options;
            options.args = {"-H", "5785"};
            Session s("/usr/bin/hebcal", options);
            const auto e = s.waitExit(10);
            if (e.exited && e.status == 0) {
                hebcal.push_back(secondsSince(start) * 1000);
                hebcalPeaks.push_back(static_cast<double>(
                    tavorin::bench::peakOfRun({"/usr/bin/hebcal", "-H", "5785"})));
            }
        }
    }
    const double o = median(ours), h = median(hebcal);
    row("start-up to the main menu, median of 20", ours.empty() ? "failed" : fixed(o, "ms", 1),
        ("hebcal -H 5785 " + fixed(h, "ms", 1) + "  " + ratio(h, o) + "  goal >= 1.0x").c_str());
    hebcalPeak = static_cast<long>(median(hebcalPeaks));
}

void idle(const std::string& program) {
    {
        Session s(program);
        s.waitFor(VersionLine);
        // The pause sleeps until its deadline at 10 s: nothing before it.
        const IdleCost pause = idleCost(s, 9);
        std::printf("%-40s %26s   goal 0 and 0\n", "idle 9 s, title pause", idleFigure(pause).c_str());
    }
    const IdleCost less = lessIdle(10);
    Session s(program);
    toMainMenu(s);
    idleRow("idle 10 s, main menu", idleCost(s, 10), less);
    s.send("c");
    s.waitFor("Common date");
    idleRow("idle 10 s, date prompt", idleCost(s, 10), less);
    s.send(Enter);
    s.waitFor("Press any key");
    s.send("x");
    s.send("m");   // back to the main menu
    s.waitFor("MAIN MENU SELECTIONS");
    s.send("m");   // month relationships
    s.waitFor("Year (Common");
    s.send(Enter);
    s.waitFor("Press any key");
    s.send("x");
    s.waitFor("MAKE SELECTION");
    s.send("s");   // show month calendar: the selection bar
    if (s.waitFor("to choose calendar")) {
        idleRow("idle 10 s, selection bar", idleCost(s, 10), less);
    } else {
        row("idle 10 s, selection bar", "n/a", "goal 0 and 0");
    }
}

// less on a long text, in the same terminal: one line down, and one
// character typed at its search prompt.
struct LessFigures {
    std::size_t down = 0;
    std::size_t typed = 0;
};

LessFigures lessFigures() {
    char path[] = "/tmp/tavorin-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    std::string text;
    for (int i = 1; i <= 500; ++i) text += "line " + std::to_string(i) + " of a text to page through\n";
    const ssize_t written = write(fd, text.data(), text.size());
    close(fd);
    LessFigures f;
    if (written == static_cast<ssize_t>(text.size())) {
        tavorin::testing::PtyOptions options;
        options.args = {path};
        Session s("/usr/bin/less", options);
        if (s.waitFor("line 20 ")) {
            s.settle();
            s.send(Down);
            f.down = bytesUntilQuiet(s);
            s.send("/");
            s.settle();
            s.send("a");
            f.typed = bytesUntilQuiet(s);
        }
    }
    unlink(path);
    return f;
}

void traffic(const std::string& program) {
    Session s(program);
    toMainMenu(s);
    s.settle();
    s.send(Down);
    const std::size_t down = bytesUntilQuiet(s);
    const LessFigures less = lessFigures();
    row("bytes for one Down in the main menu", std::to_string(down) + " B",
        ("less, one line down " + std::to_string(less.down) + " B  goal <= 120 B").c_str());
    s.send(Esc);   // closes the menu; the main screen is drawn again and it reopens
    row("bytes for closing and reopening the main menu (Esc)", std::to_string(bytesUntilQuiet(s)) + " B",
        "only what changes");
    s.send("i");
    row("bytes for opening the information window", std::to_string(bytesUntilQuiet(s)) + " B", "");
    s.send("x");
    row("bytes for closing it (1,482 cells change)", std::to_string(bytesUntilQuiet(s)) + " B",
        "goal <= the cells that change");
    s.send("c");
    s.waitFor("Common date");
    s.settle();
    s.send(CtrlY);
    s.settle();
    s.send("1");
    row("bytes for typing one character in a prompt", std::to_string(bytesUntilQuiet(s)) + " B",
        ("less, one character of a search " + std::to_string(less.typed) + " B  goal <= 12 B")
            .c_str());
    const std::size_t before = s.output().size();
    s.send("2 25 1990" + Enter);
    s.waitFor("Press any key");
    s.settle();
    row("bytes for a conversion, Enter to the calendars",
        std::to_string(s.output().size() - before) + " B", "");
}

void memory(const std::string& program) {
    Session s(program);
    toMainMenu(s);
    // Every screen once: both conversions, yahrzeit, observances, month
    // relationships with a calendar, the information window.
    const std::vector<std::string> visits{
        "c" + Enter, "x", "m",
        "h" + Enter, Enter, "x", "m",
        "y" + Enter, Enter, "x", "m",
        "o" + Enter, "x", "m",
        "m" + Enter, "x", "s" + Enter, "x", "m",
        "i", "x",
    };
    for (const auto& keys : visits) {
        s.send(keys);
        s.settle(200);
    }
    const double ours = static_cast<double>(tavorin::bench::residentPeakKb(s.pid())) / 1024;
    const double hebcal = static_cast<double>(hebcalPeak) / 1024;
    row("peak resident memory over every screen", fixed(ours, "MB", 2),
        ("hebcal -H 5785 " + fixed(hebcal, "MB", 2) + "  " + ratio(hebcal, ours) +
         "  goal >= 1.0x").c_str());
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// In tmux, which keeps the screen: 20 menu moves, then 70 conversions typed
// without waiting (1,001 keys in one write); the screen is final when the
// last one's result line shows.
void burst(const std::string& program) {
    const std::string tmux = "tmux -L tavorin-bench -f /dev/null ";
    run(tmux + "kill-server 2>/dev/null");
    run(tmux + "new-session -d -s b -x 80 -y 25 'env TERM=tmux-256color LANG=C.UTF-8 " + program +
        "'");
    run(tmux + "send-keys -t b x");
    const auto waitScreen = [&](const std::string& text, double limit) {
        const auto start = Clock::now();
        while (secondsSince(start) < limit) {
            if (run(tmux + "capture-pane -t b -p").find(text) != std::string::npos) return true;
            usleep(5000);
        }
        return false;
    };
    if (!waitScreen("MAIN MENU SELECTIONS", 5)) {
        row("burst of 1,000 keys: time to the final screen", "no tmux", "no key lost");
        return;
    }
    std::string keys;
    for (int i = 0; i < 10; ++i) keys += " Down Up";
    keys += " c";
    for (int year = 1900; year < 1900 + 70 * 4; year += 4) {
        keys += " C-y '12 25 " + std::to_string(year) + "' Enter x a";
    }
    const auto start = Clock::now();
    run(tmux + "send-keys -t b" + keys);
    // After the 70th conversion (25 December 2176) "Another date" leaves
    // its date in the prompt.
    const bool done = waitScreen("Common date (mm dd yyyy)? 12-25-2176", 30);
    const double ms = secondsSince(start) * 1000;
    row("burst of 1,001 keys: time to the final screen",
        done ? fixed(ms, "ms", 0) : "keys lost", "no key lost");
    run(tmux + "kill-server 2>/dev/null");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminal_bench PATH-TO-TAVORIN\n");
        return 2;
    }
    const std::string program = argv[1];
    row("measure", "figure", "goal");
    startUp(program);
    traffic(program);
    memory(program);
    burst(program);
    idle(program);
    return 0;
}
