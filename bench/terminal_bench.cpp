// The program on a pseudo-terminal of 80 x 25: start-up time, idle CPU,
// bytes sent to the terminal per action, peak memory, and a burst of keys.
// Prints figures; passes or fails nothing.
//
// usage: terminal_bench PATH-TO-TAVORIN [SECTION...]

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

// CPU time the process has spent so far, to the nanosecond (the kernel's
// own sum of its run time, as wait4 reports it for a process that ended).
double cpuMsSoFar(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

// Reads until the terminal has been quiet for quietMs; when the last byte
// came, in ms after start.
double lastByteAfter(Session& s, Clock::time_point start, int quietMs) {
    s.settle(quietMs);
    return std::chrono::duration<double, std::milli>(s.lastRead() - start).count();
}

struct StartFigures {
    std::vector<double> wall, cpu;
};

// What a user waits for: from the start of the process to the last byte of
// the main menu with its highlight (20 ms quiet after), the first key typed
// ahead so that the title pause ends at once; and without a key typed, to
// the last byte of the title screen. hebcal's whole run, to its exit.
void startUp(const std::string& program) {
    constexpr int Runs = 61;
    constexpr int Quiet = 20;
    StartFigures menu, title, hebcal;
    std::vector<double> hebcalPeaks;
    for (int i = 0; i < Runs; ++i) {
        {
            const auto start = Clock::now();
            Session s(program);
            s.send("x");   // typed before the program has started
            if (s.waitFor("MAIN MENU SELECTIONS")) {
                menu.wall.push_back(lastByteAfter(s, start, Quiet));
                menu.cpu.push_back(cpuMsSoFar(s.pid()));
            }
        }
        {
            const auto start = Clock::now();
            Session s(program);
            if (s.waitFor("Version")) {
                title.wall.push_back(lastByteAfter(s, start, Quiet));
                title.cpu.push_back(cpuMsSoFar(s.pid()));
            }
        }
        {
            const auto start = Clock::now();
            tavorin::testing::PtyOptions options;
            options.args = {"-H", "5785"};
            Session s("/usr/bin/hebcal", options);
            const auto e = s.waitExit(10);
            if (e.exited && e.status == 0) {
                hebcal.wall.push_back(secondsSince(start) * 1000);
                hebcal.cpu.push_back(e.cpuSeconds * 1000);
                if (i % 3 == 0)
                    hebcalPeaks.push_back(static_cast<double>(
                        tavorin::bench::peakOfRun({"/usr/bin/hebcal", "-H", "5785"})));
            }
        }
    }
    const double hw = median(hebcal.wall), hc = median(hebcal.cpu);
    const auto line = [&](const char* what, const StartFigures& f) {
        const double w = median(f.wall), c = median(f.cpu);
        row(what, f.wall.empty() ? "failed" : fixed(w, "ms", 2) + " wall",
            ("hebcal -H 5785 to its exit " + fixed(hw, "ms", 2) + "  " + ratio(hw, w) +
             "  goal >= 1.0x").c_str());
        row("  its CPU, user and system", f.cpu.empty() ? "failed" : fixed(c, "ms", 2) + " CPU",
            ("hebcal's whole run " + fixed(hc, "ms", 2) + "  " + ratio(hc, c)).c_str());
    };
    std::printf("start-up, medians of %d runs alternated with hebcal, to the last byte (%d ms quiet after):\n",
                Runs, Quiet);
    line("main menu with its highlight, a key typed ahead", menu);
    line("title screen, no key typed", title);
    hebcalPeak = static_cast<long>(median(hebcalPeaks));
}

void idle(const std::string& program) {
    {
        Session s(program);
        s.waitFor(tavorin::VersionLine);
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

// The key a program reads for Down: once it has switched the cursor keys
// to application mode (smkx, ESC [ ? 1 h) that is ESC O B, else ESC [ B.
std::string downKeyFor(const Session& s) {
    return s.output().find("\x1b[?1h") != std::string::npos ? "\x1bOB" : "\x1b[B";
}

std::string keyName(std::string_view key) {
    std::string name;
    for (char c : key) {
        if (!name.empty()) name += ' ';
        if (c == '\x1b') name += "ESC";
        else if (c == '\r') name += "CR";
        else if (static_cast<unsigned char>(c) < 32) name += "^" + std::string(1, static_cast<char>(c + 64));
        else name += c;
    }
    return name;
}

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
            s.send("j");   // less reads its own key for one line down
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
    const std::string down = downKeyFor(s);
    s.send(down);
    const std::size_t downBytes = bytesUntilQuiet(s);
    const LessFigures less = lessFigures();
    row(("bytes for one Down in the main menu (" + keyName(down) + ")").c_str(),
        std::to_string(downBytes) + " B",
        ("less, one line down (j) " + std::to_string(less.down) + " B  goal <= 120 B").c_str());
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

// The peak of one session through every screen once: both conversions,
// yahrzeit, observances, month relationships with a calendar, the
// information window. kB.
long sessionPeak(const std::string& program) {
    Session s(program);
    toMainMenu(s);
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
    return tavorin::bench::residentPeakKb(s.pid());
}

// A median of sessions, as hebcal's figure is of its runs: the C library's
// pages that the kernel maps around those that run depend on where the
// loader placed it, and one session's figure moves by a tenth of a MB.
void memory(const std::string& program) {
    constexpr int Sessions = 9;
    std::vector<double> peaks;
    for (int i = 0; i < Sessions; ++i) {
        const long kb = sessionPeak(program);
        if (kb > 0) peaks.push_back(static_cast<double>(kb) / 1024);
    }
    std::sort(peaks.begin(), peaks.end());
    const double ours = median(peaks);
    const double hebcal = static_cast<double>(hebcalPeak) / 1024;
    const std::string spread = peaks.empty() ? "" : "  sessions " + fixed(peaks.front(), "to", 2) +
                                                         " " + fixed(peaks.back(), "MB", 2);
    row(("peak resident memory over every screen, median of " + std::to_string(Sessions)).c_str(),
        peaks.empty() ? "failed" : fixed(ours, "MB", 2),
        ("hebcal -H 5785 " + fixed(hebcal, "MB", 2) + "  " + ratio(hebcal, ours) + "  goal >= 1.0x" +
         spread)
            .c_str());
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


// A keystroke's latency: from writing the key to the last byte of its
// answer, the answer being over after Quiet ms without a byte.
constexpr int LatencyQuiet = 20;

struct Series {
    std::string what;
    std::string key;
    std::vector<double> us;
};

// Sends a key and waits for its answer; the microseconds, or -1 if nothing came.
double keyLatency(Session& s, std::string_view key) {
    const auto sent = Clock::now();
    s.send(key);
    s.settle(LatencyQuiet);
    if (s.lastRead() < sent) return -1;
    return std::chrono::duration<double, std::micro>(s.lastRead() - sent).count();
}

// Typed without being measured, its answer read.
void unmeasured(Session& s, std::string_view keys) {
    s.send(keys);
    s.settle(LatencyQuiet);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

constexpr int LatencyKeys = 300;

// LatencyKeys keys, the i-th from keyOf(i), each after prepare(i) has typed
// what it needs unmeasured; counted(i, answer) says whether the answer was
// the whole one.
template <typename KeyOf, typename Prepare, typename Counted>
void measureKeys(Session& s, Series& r, KeyOf keyOf, Prepare prepare, Counted counted) {
    for (int i = 0; i < LatencyKeys; ++i) {
        prepare(i);
        const std::size_t before = s.output().size();
        const double us = keyLatency(s, keyOf(i));
        if (us >= 0 && counted(std::string_view(s.output()).substr(before))) r.us.push_back(us);
    }
}

void measureKeys(Session& s, Series& r, const std::string& key) {
    measureKeys(s, r, [&](int) { return key; }, [](int) {}, [](std::string_view) { return true; });
}

Series floorSeries() {
    tavorin::testing::PtyOptions options;
    options.args = {"-c", "stty raw -echo && echo ready && exec cat"};
    Session s("/bin/sh", options);
    Series r{"floor: a raw cat echoing the key", "j", {}};
    if (!s.waitFor("ready")) return r;
    s.settle(100);
    measureKeys(s, r, r.key);
    return r;
}

// The program at its main menu, or at the date prompt after "c".
bool reachPrompt(Session& s, bool datePrompt) {
    if (!toMainMenu(s)) return false;
    if (datePrompt) {
        s.send("c");
        if (!s.waitFor("Common date")) return false;
    }
    s.settle(100);
    return true;
}

Series tavorinDown(const std::string& program) {
    Session s(program);
    Series r{"tavorin, Down in the main menu", "", {}};
    if (!reachPrompt(s, false)) return r;
    r.key = downKeyFor(s);
    measureKeys(s, r, r.key);
    return r;
}

Series tavorinDigit(const std::string& program) {
    Session s(program);
    Series r{"tavorin, a digit in the date prompt", "0-9", {}};
    if (!reachPrompt(s, true)) return r;
    const std::string digits = "12251990";
    const auto n = static_cast<int>(digits.size());
    measureKeys(
        s, r, [&](int i) { return std::string(1, digits[static_cast<std::size_t>(i % n)]); },
        [&](int i) {
            if (i % n == 0) unmeasured(s, CtrlY);
        },
        [](std::string_view) { return true; });
    return r;
}

Series tavorinEnter(const std::string& program) {
    Session s(program);
    Series r{"tavorin, Enter finishing a conversion", "CR", {}};
    if (!reachPrompt(s, true)) return r;
    measureKeys(
        s, r, [](int) { return Enter; },
        [&](int i) {
            if (i > 0) {
                unmeasured(s, "x");
                unmeasured(s, "a");   // another date: back at the prompt
            }
            unmeasured(s, CtrlY);
            unmeasured(s, "12 25 " + std::to_string(1900 + i % 300));
        },
        // Counted only when the answer was the whole conversion.
        [](std::string_view answer) { return answer.find("Press any key") != std::string::npos; });
    return r;
}

// A peer on a long file, the same key each time (htop: Down and Up in turn,
// its list being short).
Series peerSeries(const std::string& what, const std::string& program,
                  const std::vector<std::string>& args, const std::string& ready, bool upAndDown) {
    tavorin::testing::PtyOptions options;
    options.args = args;
    Session s(program, options);
    Series r{what, "", {}};
    if (!s.waitFor(ready, 10)) return r;
    s.settle(300);
    const std::string down = upAndDown ? downKeyFor(s) : "j";
    const std::string up = down == "\x1bOB" ? "\x1bOA" : "\x1b[A";
    r.key = upAndDown ? keyName(down) + " / " + keyName(up) : "j";
    measureKeys(
        s, r, [&](int i) { return upAndDown && i % 2 ? up : down; }, [](int) {},
        [](std::string_view) { return true; });
    return r;
}

void latency(const std::string& program) {
    char path[] = "/tmp/tavorin-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return;
    std::string text;
    for (int i = 1; i <= 2000; ++i) text += "line " + std::to_string(i) + " of a text to page through\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    std::vector<Series> all;
    all.push_back(floorSeries());
    all.push_back(tavorinDown(program));
    all.push_back(tavorinDigit(program));
    all.push_back(tavorinEnter(program));
    if (written) {
        all.push_back(peerSeries("less", "/usr/bin/less", {path}, "line 20 ", false));
        all.push_back(peerSeries("vim --clean", "vim", {"--clean", "-n", path}, "line 20 ", false));
    }
    all.push_back(peerSeries("htop", "htop", {"-d", "100"}, "PID", true));
    unlink(path);
    const double floorMedian = percentile(all.front().us, 0.5);
    std::printf("keystroke latency, from the key's write to the last byte of its answer "
                "(%d ms quiet after), %d keys each:\n", LatencyQuiet, LatencyKeys);
    std::printf("  %-40s %-18s %10s %10s %12s\n", "", "key", "median", "99th", "over floor");
    for (const Series& r : all) {
        if (r.us.empty()) {
            std::printf("  %-40s %-18s %10s\n", r.what.c_str(), keyName(r.key).c_str(), "n/a");
            continue;
        }
        const double m = percentile(r.us, 0.5), p = percentile(r.us, 0.99);
        const std::string key = r.key.find(" / ") != std::string::npos || r.key == "0-9" ||
                                        r.key == "CR"
                                    ? r.key
                                    : keyName(r.key);
        std::printf("  %-40s %-18s %7.0f us %7.0f us %+9.0f us\n", r.what.c_str(), key.c_str(), m,
                    p, m - floorMedian);
    }
    std::printf("  goal: every tavorin key within 100 us of the floor\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminal_bench PATH-TO-TAVORIN [SECTION...]\n"
                             "sections: start-up traffic memory burst latency idle (default all)\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::vector<std::string> only(argv + 2, argv + argc);
    const auto wanted = [&](const char* name) {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    };
    row("measure", "figure", "goal");
    if (wanted("start-up") || wanted("memory")) startUp(program);
    if (wanted("traffic")) traffic(program);
    if (wanted("memory")) memory(program);
    if (wanted("burst")) burst(program);
    if (wanted("latency")) latency(program);
    if (wanted("idle")) idle(program);
    return 0;
}
