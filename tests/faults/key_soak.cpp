// A random-key soak of the whole program through tavorin-replay.
//
// Each run starts the program afresh (random today, clock, colour or
// monochrome, mouse or none, printer or none) and feeds it a seeded random
// walk of keys: every named key, Ctrl+letters (Ctrl+C rarely), function
// keys, printable and code page 437 characters, dates and years typed into
// prompts, mouse motion and clicks, and waits. tavorin-replay --check-pages
// watches the page stack at every poll. When the walk is used up, the run is
// taken back to the main menu and QUIT from whatever screen it stands on;
// it must end on the closing screen. The program is deterministic under
// replay, so each step of that way home replays the whole script with a few
// keys more, chosen from the last screen.
//
// usage: key_soak TAVORIN-REPLAY [--keys N] [--seed S] [--walk K]
// Exit status 0 when every run ended well; otherwise 1, with the failing
// script kept and the command that replays it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_captured.h"
#include "words/version.h"

extern char** environ;

namespace {

struct Settings {
    std::string replay;
    long keys = 50000;
    std::uint64_t seed = 1;
    long walk = 5000;   // keys in one run's walk
};

struct RunSetup {
    std::vector<std::string> options;
    std::string walk;
    long walkKeys = 0;
    bool hasAbort = false;
};

struct RunResult {
    int status = -1;
    bool timedOut = false;
    long keysTaken = 0;
    int highestPage = -1;
    int cursorRow = 0;         // at the last poll
    bool cursorShown = false;
    std::string finalScreen;   // the last dump's 25 rows
    std::string out;
    std::string err;
};

std::string tempDir() {
    const char* t = std::getenv("TMPDIR");
    return (t != nullptr && *t != '\0') ? t : "/tmp";
}

// One run of tavorin-replay over the script, within a time limit that only
// a hang reaches.
RunResult replay(const Settings& settings, const RunSetup& setup, const std::string& script) {
    const std::string dir = tavorin::testing::privateFolder("tavorin-soak");
    const std::string keysFile = dir + "/keys";
    std::ofstream(keysFile, std::ios::binary) << script;

    std::vector<std::string> args = {settings.replay, "--check-pages"};
    args.insert(args.end(), setup.options.begin(), setup.options.end());
    args.insert(args.end(), {"--keys", keysFile});
    const tavorin::testing::CapturedRun run = tavorin::testing::runCaptured(args, 120);
    std::remove(keysFile.c_str());
    rmdir(dir.c_str());
    RunResult r;
    if (!run.started) return r;
    r.status = run.status;
    r.timedOut = run.timedOut;
    r.out = run.out;
    r.err = run.err;

    const auto checked = r.err.rfind("checked ");
    if (checked != std::string::npos) {
        int column = 0;
        char shown[8] = "";
        std::sscanf(r.err.c_str() + checked, "checked %ld keys, highest page %d, cursor %d,%d %7s",
                    &r.keysTaken, &r.highestPage, &r.cursorRow, &column, shown);
        r.cursorShown = std::string_view(shown) == "shown";
    }
    const auto dump = r.out.rfind("-- screen --\n");
    if (dump != std::string::npos) {
        std::istringstream rows(r.out.substr(dump + 13));
        std::string row;
        for (int i = 0; i < 25 && std::getline(rows, row); ++i) r.finalScreen += row + "\n";
    }
    return r;
}

bool blank(const std::string& screen) {
    return screen.find_first_not_of(" \n") == std::string::npos && !screen.empty();
}

// ---- The walk ----

class Walk {
public:
    explicit Walk(std::uint64_t seed) : rng_(seed) {}

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    RunSetup setup(long keys) {
        RunSetup s;
        char today[sizeof "-2147483648--2147483648--2147483648"];   // the longest: never cut
        // Now and then a clock set outside the years the program converts.
        const int year = chance(0.1) ? 1 + below(9999) : 1900 + below(301);
        std::snprintf(today, sizeof today, "%02d-%02d-%04d", 1 + below(12), 1 + below(28), year);
        s.options = {"--today", today, "--clock", std::to_string(below(86400))};
        if (chance(0.25)) s.options.push_back("--mono");
        if (chance(0.6)) s.options.push_back("--mouse");
        if (chance(0.5)) s.options.insert(s.options.end(), {"--printer", "/dev/null"});
        if (chance(0.5)) s.walk += "{Wait:11}";   // else the first key ends the title
        while (s.walkKeys < keys) step(s);
        return s;
    }

private:
    void key(RunSetup& s, std::string_view token, long count = 1) {
        s.walk += token;
        s.walkKeys += count;
    }

    std::string number(int digits) {
        std::string n;
        for (int i = 0; i < digits; ++i) n += static_cast<char>('0' + below(10));
        return n;
    }

    // A date or year as a user might type one: mostly near the ranges, at
    // times blank, signed, fractional, with an exponent or too long.
    std::string typed() {
        static constexpr std::string_view Separators = " -/.,\\";
        const auto sep = [&] { return std::string(1, Separators[static_cast<std::size_t>(below(6))]); };
        switch (below(8)) {
            case 0: return std::to_string(1 + below(14)) + sep() + std::to_string(below(33)) + sep() +
                           std::to_string(1890 + below(320));
            case 1: return std::to_string(1 + below(13)) + sep() + std::to_string(1 + below(31));
            case 2: return std::to_string(5650 + below(320));
            case 3: return std::to_string(1890 + below(320));
            case 4: return number(1 + below(12));
            case 5: {
                std::string n(1, chance(0.5) ? '-' : '+');
                n += number(1 + below(5));
                n += chance(0.5) ? "e9" : ".5";
                return n;
            }
            case 6: return "";
            default: return sep() + sep() + std::to_string(below(100)) + sep() + sep();
        }
    }

    void step(RunSetup& s) {
        static constexpr std::string_view Named[] = {
            "{Enter}", "{Esc}",  "{Tab}", "{Bksp}", "{Up}",   "{Down}", "{Left}", "{Right}",
            "{Home}",  "{End}",  "{PgUp}", "{PgDn}", "{Ins}", "{Del}",  "{{",     "}}"};
        static constexpr std::string_view High[] = {"é", "ü", "ñ", "½", "░", "═", "α", "ß", "£", "¥"};
        const int pick = below(1000);
        if (pick < 330) {                         // printable ASCII, menu letters among them
            const char c = static_cast<char>(32 + below(95));
            if (c == '{' || c == '}') key(s, c == '{' ? "{{" : "}}");
            else key(s, std::string(1, c));
        } else if (pick < 600) {
            key(s, Named[below(16)]);
        } else if (pick < 640) {
            key(s, "{F" + std::to_string(1 + below(12)) + "}");
        } else if (pick < 700) {                  // Ctrl+letters; Ctrl+C only now and then
            char letter = static_cast<char>('A' + below(26));
            if (letter == 'C' && !chance(0.002)) letter = 'D';
            if (letter == 'C') s.hasAbort = true;
            key(s, std::string("{Ctrl+") + letter + "}");
        } else if (pick < 720) {
            key(s, High[below(10)]);
        } else if (pick < 800) {                  // a value typed into whatever prompt is up
            const std::string text = typed();
            key(s, "{Ctrl+Y}" + text + "{Enter}", static_cast<long>(text.size()) + 2);
        } else if (pick < 900) {
            s.walk += "{Mouse:" + std::to_string(below(121) - 60) + "," +
                      std::to_string(below(121) - 60) + "}";
        } else if (pick < 960) {
            s.walk += "{Click}";
        } else {
            s.walk += "{Wait:" + std::to_string(below(4)) + "." + std::to_string(below(10)) + "}";
        }
    }

    std::mt19937_64 rng_;
};

// ---- The way home ----

// What to press on a screen, best guess first. A shown cursor stands in a
// prompt field, whose row names the prompt; otherwise the windows decide.
// A screen that a guess left unchanged gets the next one.
std::vector<std::string> guesses(const RunResult& r) {
    struct Rule {
        std::string_view text;
        std::string_view keys;
    };
    static constexpr Rule Prompts[] = {
        {"Common date", "{Ctrl+Y}01 15 1990{Enter}"},
        {"Hebrew year (", "{Ctrl+Y}5760{Enter}"},
        {"Hebrew date (", "{Ctrl+Y}1 1{Enter}"},
        {"Common year to start", "{Ctrl+Y}1990{Enter}"},
        {"Year (Common", "{Ctrl+Y}1990{Enter}"},
        {tavorin::VersionLine, "x"},
    };
    static constexpr Rule Windows[] = {
        {"PRESS ANY KEY TO CONTINUE", "x"},
        {"Press any key to proceed", "x"},
        {"or ESC to continue", "{Esc}"},
        {"MAKE SELECTION", "m"},
        {"MAIN MENU SELECTIONS", "q"},
    };
    std::vector<std::string> keys;
    if (r.cursorShown) {
        std::istringstream rows(r.finalScreen);
        std::string row;
        for (int i = 1; i <= r.cursorRow && std::getline(rows, row); ++i) {
        }
        for (const Rule& rule : Prompts)
            if (row.find(rule.text) != std::string::npos) keys.emplace_back(rule.keys);
    }
    for (const Rule& rule : Windows)
        if (r.finalScreen.find(rule.text) != std::string::npos) keys.emplace_back(rule.keys);
    for (std::string_view k : {"{Esc}", "x", "{Enter}", "m"}) keys.emplace_back(k);
    return keys;
}

struct Totals {
    long runs = 0;
    long keys = 0;
    long quitInWalk = 0;
    long aborted = 0;
    long wayHome = 0;
    long homeSteps = 0;
    int highestPage = 0;
};

[[noreturn]] void failRun(const Settings& settings, const RunSetup& setup, const std::string& script,
                          const RunResult& r, long run, const std::string& why) {
    const std::string keep = tempDir() + "/tavorin-soak-failure-" + std::to_string(settings.seed) +
                             "-" + std::to_string(run) + ".keys";
    std::ofstream(keep, std::ios::binary) << script;
    std::printf("FAIL run %ld (seed %llu): %s (status %d%s)\n", run,
                static_cast<unsigned long long>(settings.seed), why.c_str(), r.status,
                r.timedOut ? ", killed after 120 s" : "");
    std::printf("%s\n%s", r.err.c_str(), r.finalScreen.c_str());
    std::printf("replay: %s --check-pages", settings.replay.c_str());
    for (const std::string& o : setup.options) std::printf(" %s", o.c_str());
    std::printf(" --keys %s\n", keep.c_str());
    std::exit(1);
}

// A run that ended on its own is fine when QUIT or Ctrl+C ended it;
// anything else is a fault. False when the script was simply used up.
bool endedWell(const Settings& settings, const RunSetup& setup, const std::string& script,
               const RunResult& r, long run, Totals& totals, bool inWalk) {
    if (r.timedOut) failRun(settings, setup, script, r, run, "no progress: the program hung");
    if (r.status == 3) failRun(settings, setup, script, r, run, "page check");
    if (r.status == 130) {
        if (!setup.hasAbort || r.out.find("TAVORIN aborted by user!") == std::string::npos)
            failRun(settings, setup, script, r, run, "an abort nobody asked for");
        ++totals.aborted;
        return true;
    }
    if (r.status != 0) failRun(settings, setup, script, r, run, "unexpected exit status");
    if (r.highestPage < 0) failRun(settings, setup, script, r, run, "no page check report");
    // The closing screen clears itself on its last key; a script that was
    // used up leaves the screen it stood on.
    if (blank(r.finalScreen)) {
        if (inWalk) ++totals.quitInWalk;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: key_soak TAVORIN-REPLAY [--keys N] [--seed S] [--walk K]\n");
        return 2;
    }
    Settings settings;
    settings.replay = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view a = argv[i];
        if (a == "--keys") settings.keys = std::atol(argv[i + 1]);
        else if (a == "--seed") settings.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--walk") settings.walk = std::atol(argv[i + 1]);
    }

    const auto start = std::chrono::steady_clock::now();
    Totals totals;
    for (long run = 1; totals.keys < settings.keys; ++run) {
        Walk walk(settings.seed * 1000003u + static_cast<std::uint64_t>(run));
        const RunSetup setup = walk.setup(settings.walk);
        std::string script = setup.walk;
        RunResult r = replay(settings, setup, script);
        ++totals.runs;
        bool done = endedWell(settings, setup, script, r, run, totals, true);
        if (!done) ++totals.wayHome;
        std::map<std::string, std::size_t> tries;
        bool closing = false;
        for (int stepCount = 0; !done; ++stepCount) {
            if (stepCount == 60)
                failRun(settings, setup, script, r, run, "QUIT not reached on the way home");
            closing = r.finalScreen.find("SHALOM!") != std::string::npos;
            const std::vector<std::string> g = guesses(r);
            std::size_t& n = tries[r.finalScreen];
            script += closing ? std::string("x") : g[n % g.size()];
            ++n;
            ++totals.homeSteps;
            r = replay(settings, setup, script);
            done = endedWell(settings, setup, script, r, run, totals, false);
            if (done && r.status == 0 && !closing)
                failRun(settings, setup, script, r, run, "ended without the closing screen");
        }
        totals.keys += r.keysTaken;
        totals.highestPage = std::max(totals.highestPage, r.highestPage);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak seed %llu: %ld keys in %ld runs, %.1f s (%.0f keys/s)\n",
                static_cast<unsigned long long>(settings.seed), totals.keys, totals.runs, seconds,
                static_cast<double>(totals.keys) / seconds);
    std::printf("  ended by QUIT during the walk %ld, by Ctrl+C %ld, taken home to QUIT %ld "
                "(%ld steps); highest page %d; failures 0\n",
                totals.quitInWalk, totals.aborted, totals.wayHome, totals.homeSteps,
                totals.highestPage);
    return 0;
}
