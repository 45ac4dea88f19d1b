// Printing a list from the real program when the printer fails it: the
// file or device TAVORIN_PRINTER names cannot take it (or is a terminal),
// or the spooler is missing, refuses, has no default destination, talks
// without end or leaves a child behind. Whatever happens the program
// answers "Printer is not ready!" unless the list was printed, and its menu
// comes back; the run then ends through QUIT as usual. A printer that never
// finishes keeps the program waiting, never from ending or stopping.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "unix/printer.h"
#include "support/process_state.h"
#include "support/pty_session.h"
#include "words/version.h"

namespace tavorin::testing {
namespace {

namespace fs = std::filesystem;

const std::string Program = TAVORIN_PATH;
constexpr int Nobody = 65534;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

struct TempDir {
    fs::path path;
    TempDir() {
        char name[] = "/tmp/tavorin-printer-XXXXXX";
        path = mkdtemp(name);
        fs::permissions(path, fs::perms::all);   // reachable when run as nobody
    }
    ~TempDir() { fs::remove_all(path); }
};

enum class Outcome { NotReady, Printed };

// The printing notice is up only while the list is written, between two
// terminal updates, so what shows is the error box or nothing.
struct PrintRun {
    bool finished = false;   // QUIT reached and status 0
    bool notReadyShown = false;
    double seconds = 0;      // from the print key to the end of the run
    std::string output;
};

// Observances of this year, "Print dates", and whatever the printer makes
// of it; then back to the main menu and QUIT.
bool toObservancesMenu(PtySession& s) {
    if (!s.waitFor(VersionLine)) return false;
    s.send("x");
    if (!s.waitFor("MAIN MENU SELECTIONS")) return false;
    s.settle(150);
    s.send("o");
    if (!s.waitFor("Year (Common")) return false;
    s.settle(150);
    s.send("\r");
    if (!s.waitFor("Press any key")) return false;
    s.settle(150);
    s.send("x");
    if (!s.waitFor("MAKE SELECTION")) return false;
    s.settle(150);
    return true;
}

// A printer that fails only at a time limit is given that long to say so.
PrintRun printObservances(const PtyOptions& options, const std::string& program = Program,
                          double failsWithin = 0) {
    PrintRun run;
    PtySession s(program, options);
    if (!toObservancesMenu(s)) return run;
    const std::size_t before = s.output().size();
    const auto start = Clock::now();
    s.send("p");
    if (failsWithin > 0) s.waitFor("Printer is not ready!", failsWithin);
    s.settle(500);
    run.notReadyShown =
        s.output().find("Printer is not ready!", before) != std::string::npos;
    if (run.notReadyShown) s.send("x");   // the error box waits for a key
    s.settle(200);
    s.send("m");
    s.settle(300);
    s.send("q");
    if (!s.waitFor("SHALOM!", 15)) return run;
    s.settle(150);
    s.send("x");
    const PtyExit e = s.waitExit(5);
    run.finished = e.exited && e.status == 0;
    run.seconds = secondsSince(start);
    run.output = s.output();
    return run;
}

void expectOutcome(const PrintRun& run, Outcome outcome) {
    EXPECT_TRUE(run.finished) << "the menu did not come back or QUIT did not end the run";
    // The keys after the print key take about 1.5 s; a time limit run out
    // (5 s for a device, 10 s for the spooler) shows here.
    EXPECT_LT(run.seconds, 4.0) << "the program waited out a time limit";
    EXPECT_EQ(run.notReadyShown, outcome == Outcome::NotReady);
}

struct DeviceCase {
    const char* name;
    Outcome outcome;
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class NamedPrinterFault : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(NamedPrinterFault, AnswersAndTheMenuComesBack) {
    const DeviceCase& c = GetParam();
    TempDir dir;
    PtyOptions options;
    std::string program = Program;
    std::string device;
    const std::string name = c.name;
    if (name == "directory") {
        device = dir.path.string();
    } else if (name == "fifo-without-reader") {
        device = (dir.path / "lpt1").string();
        ASSERT_EQ(mkfifo(device.c_str(), 0666), 0);
    } else if (name == "terminal") {
        device = "/dev/tty";   // the program's own, the pseudo-terminal
    } else if (name == "full-device") {
        if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full";
        device = "/dev/full";
    } else if (name == "read-only-file") {
        device = (dir.path / "read-only").string();
        std::ofstream(device) << "x";
        chmod(device.c_str(), 0444);
        // Root writes read-only files anyway: the program runs as nobody,
        // from a copy beside the file, since the build may lie where nobody
        // cannot reach (a checkout under a private home).
        if (geteuid() == 0) {
            program = (dir.path / "tavorin").string();
            fs::copy_file(Program, program);
            fs::permissions(program, fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
            options.runAsUser = Nobody;
        }
    }
    options.env = {{"TAVORIN_PRINTER", device}};
    expectOutcome(printObservances(options, program), c.outcome);
    if (name == "read-only-file") {
        EXPECT_EQ(readFile(device), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NamedPrinterFault,
    ::testing::Values(DeviceCase{"directory", Outcome::NotReady},
                      DeviceCase{"fifo-without-reader", Outcome::NotReady},
                      DeviceCase{"read-only-file", Outcome::NotReady},
                      DeviceCase{"terminal", Outcome::NotReady},
                      DeviceCase{"full-device", Outcome::NotReady}),
    [](const auto& p) {
        std::string n = p.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

// A named file that does not exist yet is made, as a plain file under the
// umask, and takes the whole list.
TEST(NamedPrinterFile, MissingFileIsCreated) {
    TempDir dir;
    const fs::path file = dir.path / "printout.prn";
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        fs::remove(file);
        const mode_t old = umask(mask);
        setenv("TAVORIN_PRINTER", file.c_str(), 1);
        Printer printer;
        const bool begun = printer.begin();
        const bool written = printer.write("line\r\n\f");
        const bool ended = printer.end();
        unsetenv("TAVORIN_PRINTER");
        umask(old);
        ASSERT_TRUE(begun && written && ended);
        struct stat st{};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask);
        EXPECT_EQ(readFile(file), "line\r\n\f");
    }

    // The program prints a whole list into it.
    fs::remove(file);
    PtyOptions options;
    options.env = {{"TAVORIN_PRINTER", file.string()}};
    expectOutcome(printObservances(options), Outcome::Printed);
    const std::string printed = readFile(file);
    EXPECT_NE(printed.find("OBSERVANCES AND HOLIDAYS FOR YEAR"), std::string::npos);
    EXPECT_EQ(printed.back(), '\f');
}

// The spooler, with stand-ins for lp and lpstat first on PATH.
struct SpoolerCase {
    const char* name;
    const char* lpstat;   // script body, or nullptr for none on PATH
    const char* lp;
    Outcome outcome;
};

void PrintTo(const SpoolerCase& c, std::ostream* os) { *os << c.name; }

class SpoolerFault : public ::testing::TestWithParam<SpoolerCase> {};

TEST_P(SpoolerFault, AnswersAndTheMenuComesBack) {
    const SpoolerCase& c = GetParam();
    TempDir dir;
    const fs::path bin = dir.path / "bin";
    fs::create_directory(bin);
    if (c.lpstat != nullptr) writeScript(bin / "lpstat", c.lpstat);
    if (c.lp != nullptr) writeScript(bin / "lp", c.lp);
    PtyOptions options;
    // Only the stand-ins and the shell's own tools: a real lp on the
    // machine stays out of reach.
    options.env = {{"PATH", bin.string() + ":/nonexistent"},
                   {"SPOOL", (dir.path / "spooled").string()},
                   {"STRAY", (dir.path / "stray").string()}};
    const PrintRun run = printObservances(options);
    expectOutcome(run, c.outcome);
    // A child the spooler left behind went with it.
    const auto mentions = [](const char* script, std::string_view word) {
        return script != nullptr && std::string_view(script).find(word) != std::string_view::npos;
    };
    if (mentions(c.lpstat, "STRAY") || mentions(c.lp, "STRAY")) {
        ASSERT_TRUE(fs::exists(dir.path / "stray"));
        EXPECT_TRUE(goneSoon(std::stoi(readFile(dir.path / "stray"))));
    }
    // What the spooler says stays off the screen.
    EXPECT_EQ(run.output.find("request id"), std::string::npos);
    if (std::string_view(c.lp != nullptr ? c.lp : "").find("SPOOL") != std::string_view::npos &&
        c.outcome == Outcome::Printed) {
        const std::string spooled = readFile(dir.path / "spooled");
        EXPECT_NE(spooled.find("OBSERVANCES AND HOLIDAYS FOR YEAR"), std::string::npos);
        EXPECT_EQ(spooled.back(), '\f');
    }
}

constexpr const char* DefaultDestination =
    "echo 'system default destination: office'";

INSTANTIATE_TEST_SUITE_P(
    Faults, SpoolerFault,
    ::testing::Values(
        SpoolerCase{"no_spooler", nullptr, nullptr, Outcome::NotReady},
        SpoolerCase{"lp_missing", DefaultDestination, nullptr, Outcome::NotReady},
        SpoolerCase{"no_default_destination",
                    "echo 'no system default destination' >&2; exit 1",
                    "exec /bin/cat >\"$SPOOL\"", Outcome::NotReady},
        SpoolerCase{"lpstat_fails", "exit 3", "exec /bin/cat >\"$SPOOL\"", Outcome::NotReady},
        SpoolerCase{"lp_fails", DefaultDestination,
                    "/bin/cat >/dev/null; echo 'lp: request id is none (0 file(s))'; "
                    "echo 'lp: Error - scheduler not responding' >&2; exit 1",
                    Outcome::NotReady},
        // Gone before reading: a broken pipe, not the end of the run.
        SpoolerCase{"lp_takes_nothing", DefaultDestination, "exit 0", Outcome::Printed},
        SpoolerCase{"lp_prints", DefaultDestination,
                    "/bin/cat >\"$SPOOL\"; echo 'request id is office-1 (1 file(s))'",
                    Outcome::Printed},
        // What the spooler says is read up to a cap, and a child that keeps
        // its output open is not waited for.
        SpoolerCase{"lpstat_prints_without_end", "echo 'system default destination: office'; exec /usr/bin/yes",
                    "exec /bin/cat >\"$SPOOL\"", Outcome::Printed},
        SpoolerCase{"lpstat_leaves_child_holding_output",
                    "/bin/sleep 60 & echo $! >\"$STRAY\"; "
                    "echo 'system default destination: office'",
                    "exec /bin/cat >\"$SPOOL\"", Outcome::Printed},
        SpoolerCase{"lp_leaves_child_holding_output", DefaultDestination,
                    "/bin/cat >\"$SPOOL\"; /bin/sleep 60 & echo $! >\"$STRAY\"",
                    Outcome::Printed}),
    [](const auto& p) { return std::string(p.param.name); });

// A FIFO with a reader that never reads, its buffer already full: a device
// that has stopped taking bytes.
struct StalledFifo {
    std::string path;
    int reader = -1;
    int filler = -1;
    explicit StalledFifo(const fs::path& dir) : path((dir / "lpt1").string()) {
        if (mkfifo(path.c_str(), 0666) != 0) return;
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        filler = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (filler < 0) return;
        fcntl(filler, F_SETPIPE_SZ, 4096);
        const std::string block(4096, 'x');
        while (write(filler, block.data(), block.size()) > 0) {
        }
    }
    bool ready() const { return reader >= 0 && filler >= 0; }
    ~StalledFifo() {
        if (reader >= 0) close(reader);
        if (filler >= 0) close(filler);
    }
};

// A printer that fails only at its time limit says so as well: a spooler
// that never ends is killed at 10 s, a device that stops taking bytes is
// given up after 5 s.
TEST(PrinterTimeLimit, APrintThatRunsOutOfTimeIsNotReady) {
    struct Case {
        const char* name;
        bool spooler;   // else the stalled device
        double limit;
    };
    for (const Case& c : {Case{"spooler", true, 10}, Case{"device", false, 5}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path bin = dir.path / "bin";
        fs::create_directory(bin);
        writeScript(bin / "lpstat", "echo 'system default destination: office'");
        writeScript(bin / "lp", "/bin/cat >/dev/null; exec /bin/sleep 60");
        PtyOptions options;
        options.env = {{"PATH", bin.string() + ":/nonexistent"}};
        StalledFifo fifo(dir.path);
        if (!c.spooler) {
            ASSERT_TRUE(fifo.ready());
            options.env.emplace_back("TAVORIN_PRINTER", fifo.path);
        }
        const PrintRun run = printObservances(options, Program, c.limit + 5);
        EXPECT_TRUE(run.finished) << "the menu did not come back or QUIT did not end the run";
        EXPECT_TRUE(run.notReadyShown);
        EXPECT_GT(run.seconds, c.limit - 1) << "the printer failed before its limit";
    }
}

// A spooler or printer that never finishes: the program waits for it with
// the printing notice up (lpstat: the list), the spooler in a
// process group of its own, and every way to end the program still ends
// it at once; the spooler is killed, not waited for. Ctrl+Z stops it at
// once as well, and after fg it waits on, under its page, until ended.
enum class Stall { LpstatHangs, LpTakesNothingAndHangs, LpReadsAndHangs, FifoNeverRead };
enum class Ending { AbortKey, Terminate, HangUp, SuspendThenAbort };

struct StallCase {
    const char* name;
    Stall stall;
};

struct EndingCase {
    const char* name;
    Ending ending;
    int status;
};

void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class PrinterStall : public ::testing::TestWithParam<std::tuple<StallCase, EndingCase>> {};

TEST_P(PrinterStall, EveryEndingActsAtOnce) {
    const auto& [stall, ending] = GetParam();
    TempDir dir;
    const fs::path bin = dir.path / "bin";
    const fs::path pidFile = dir.path / "spooler.pid";
    fs::create_directory(bin);
    constexpr const char* Hang = "echo $$ >\"$PIDFILE\"; exec /bin/sleep 60";
    const std::string destination = "echo 'system default destination: office'";
    writeScript(bin / "lpstat", stall.stall == Stall::LpstatHangs ? Hang : destination);
    writeScript(bin / "lp", stall.stall == Stall::LpReadsAndHangs
                                ? std::string("/bin/cat >/dev/null; ") + Hang
                                : std::string(Hang));
    PtyOptions options;
    options.env = {{"PATH", bin.string() + ":/nonexistent"}, {"PIDFILE", pidFile.string()}};
    options.asJob = ending.ending == Ending::SuspendThenAbort;

    StalledFifo fifo(dir.path);
    if (stall.stall == Stall::FifoNeverRead) {
        ASSERT_TRUE(fifo.ready());
        options.env.emplace_back("TAVORIN_PRINTER", fifo.path);
    }

    PtySession s(Program, options);
    ASSERT_TRUE(toObservancesMenu(s));
    s.send("p");
    if (stall.stall == Stall::LpstatHangs) {
        for (int i = 0; i < 100 && !fs::exists(pidFile); ++i) s.settle(50);
    } else {
        EXPECT_TRUE(s.waitFor("Printing...", 5));
    }
    s.settle(300);
    ASSERT_FALSE(s.waitExit(0.2).exited) << "the program did not wait for the printer";

    pid_t spooler = -1;
    if (stall.stall != Stall::FifoNeverRead) {
        ASSERT_TRUE(fs::exists(pidFile)) << "the spooler never started";
        spooler = std::stoi(readFile(pidFile));
        EXPECT_EQ(processGroup(spooler), spooler) << "the spooler shares a process group";
    }

    switch (ending.ending) {
        case Ending::AbortKey: s.send("\x03"); break;
        case Ending::Terminate: kill(s.pid(), SIGTERM); break;
        case Ending::HangUp: kill(s.pid(), SIGHUP); break;
        case Ending::SuspendThenAbort: {
            s.settle(100);
            const std::size_t before = s.output().size();
            s.send("\x1a");
            ASSERT_TRUE(s.waitFor("[job stopped]", 2)) << "Ctrl+Z waited for the printer";
            // Stopped with the terminal given back, and its page again after fg.
            const std::string stopped = s.output().substr(before);
            EXPECT_NE(stopped.find("\x1b[?1049l"), std::string::npos);
            EXPECT_TRUE(s.waitFor(stall.stall == Stall::LpstatHangs
                                      ? "OBSERVANCES AND HOLIDAYS FOR YEAR"
                                      : "Printing...",
                                  2));
            s.settle(200);
            EXPECT_FALSE(s.waitExit(0.2).exited) << "the wait did not go on after fg";
            s.send("\x03");
            break;
        }
    }
    const PtyExit e = s.waitExit(15);
    ASSERT_TRUE(e.exited);
    EXPECT_EQ(e.status, ending.status);
    // The spooler's own limit is 10 s and a stalled device's 5 s.
    EXPECT_LT(e.seconds, 1.0);
    if (spooler > 0) {
        EXPECT_TRUE(goneSoon(spooler)) << "the spooler outlived the program";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrinterStall,
    ::testing::Combine(
        ::testing::Values(StallCase{"lpstat_hangs", Stall::LpstatHangs},
                          StallCase{"lp_takes_nothing_and_hangs", Stall::LpTakesNothingAndHangs},
                          StallCase{"lp_reads_and_hangs", Stall::LpReadsAndHangs},
                          StallCase{"fifo_never_read", Stall::FifoNeverRead}),
        ::testing::Values(EndingCase{"abort_key", Ending::AbortKey, 130},
                          EndingCase{"sigterm", Ending::Terminate, 143},
                          EndingCase{"hang_up", Ending::HangUp, 129},
                          EndingCase{"suspend_then_abort_key", Ending::SuspendThenAbort, 130})),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
    });

}  // namespace
}  // namespace tavorin::testing
