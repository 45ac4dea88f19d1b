// Printing a list from the real program when the printer fails it: the
// file or device TAVORIN_PRINTER names cannot take it, or the spooler is
// missing, refuses, or has no default destination. Whatever happens the
// program answers "Printer is not ready!" or ends the list quietly, and its
// menu comes back; the run then ends through QUIT as usual.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/printer.h"
#include "support/pty_session.h"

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

enum class Outcome { NotReady, EndedQuietly, Printed };

// The printing notice is up only while the list is written, between two
// terminal updates, so what shows is the error box or nothing.
struct PrintRun {
    bool finished = false;   // QUIT reached and status 0
    bool notReadyShown = false;
    std::string output;
};

// Observances of this year, "Print dates", and whatever the printer makes
// of it; then back to the main menu and QUIT.
PrintRun printObservances(const PtyOptions& options) {
    PrintRun run;
    PtySession s(Program, options);
    if (!s.waitFor("Version 1.08")) return run;
    s.send("x");
    if (!s.waitFor("MAIN MENU SELECTIONS")) return run;
    s.settle(150);
    s.send("o");
    if (!s.waitFor("Year (Common")) return run;
    s.settle(150);
    s.send("\r");
    if (!s.waitFor("Press any key")) return run;
    s.settle(150);
    s.send("x");
    if (!s.waitFor("MAKE SELECTION")) return run;
    s.settle(150);
    const std::size_t before = s.output().size();
    s.send("p");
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
    run.output = s.output();
    return run;
}

void expectOutcome(const PrintRun& run, Outcome outcome) {
    EXPECT_TRUE(run.finished) << "the menu did not come back or QUIT did not end the run";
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
    std::string device;
    const std::string name = c.name;
    if (name == "directory") {
        device = dir.path.string();
    } else if (name == "fifo-without-reader") {
        device = (dir.path / "lpt1").string();
        ASSERT_EQ(mkfifo(device.c_str(), 0666), 0);
    } else if (name == "full-device") {
        if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full";
        device = "/dev/full";
    } else if (name == "read-only-file") {
        device = (dir.path / "read-only").string();
        std::ofstream(device) << "x";
        chmod(device.c_str(), 0444);
        // Root writes read-only files anyway: the program runs as nobody.
        if (geteuid() == 0) {
            if (access(Program.c_str(), X_OK) != 0) GTEST_SKIP() << "cannot run as nobody";
            options.runAsUser = Nobody;
        }
    }
    options.env = {{"TAVORIN_PRINTER", device}};
    expectOutcome(printObservances(options), c.outcome);
    if (name == "read-only-file") {
        EXPECT_EQ(readFile(device), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NamedPrinterFault,
    ::testing::Values(DeviceCase{"directory", Outcome::NotReady},
                      DeviceCase{"fifo-without-reader", Outcome::NotReady},
                      DeviceCase{"read-only-file", Outcome::NotReady},
                      DeviceCase{"full-device", Outcome::EndedQuietly}),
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
                   {"SPOOL", (dir.path / "spooled").string()}};
    const PrintRun run = printObservances(options);
    expectOutcome(run, c.outcome);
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
                    Outcome::EndedQuietly},
        // Gone before reading: a broken pipe, not the end of the run.
        SpoolerCase{"lp_takes_nothing", DefaultDestination, "exit 0", Outcome::Printed},
        SpoolerCase{"lp_prints", DefaultDestination,
                    "/bin/cat >\"$SPOOL\"; echo 'request id is office-1 (1 file(s))'",
                    Outcome::Printed}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tavorin::testing
