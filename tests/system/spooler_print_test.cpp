// The three lists printed by the real program through a real CUPS scheduler
// to a PDF queue (cups-pdf), read back with pdftotext and compared line for
// line with the same lists printed to a file through TAVORIN_PRINTER.
//
// The scheduler is the test's own: its configuration, spool, logs and PDF
// output live in a temporary folder, it listens on a socket there only, and
// it ends with the test however the test ends (it is told to when its
// parent goes). cups-pdf reads its settings from /etc/cups alone, so the
// queue's own settings file (cups-pdf-<queue>.conf) is put there for the run
// and removed after. Needs root (cupsd and the cups-pdf backend) and the
// packages; without them the test says what is missing and is skipped.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "support/pty_session.h"
#include "words/version.h"

extern char** environ;

namespace tavorin::testing {
namespace {

namespace fs = std::filesystem;

const std::string Program = TAVORIN_PATH;
const fs::path ArtefactDir = ARTEFACT_DIR;
constexpr int SkipStatus = 77;   // ctest's SKIP_RETURN_CODE for this test

constexpr const char* Cupsd = "/usr/sbin/cupsd";
constexpr const char* CupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* CupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
constexpr const char* CupsConfigDir = "/etc/cups";
// The width of one character on the page at the program's fixed 12 cpi.
constexpr const char* CharacterPoints = "6";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a command (no shell) with the scheduler's socket in its environment;
// its output is returned, its status in `status`.
std::string run(const std::vector<std::string>& argv, const std::string& server, int* status) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, 12) != "CUPS_SERVER=") env.emplace_back(*e);
    if (!server.empty()) env.push_back("CUPS_SERVER=" + server);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> cargv;
    for (std::string& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    while (rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int st = -1;
    if (rc == 0) waitpid(pid, &st, 0);
    if (status != nullptr) *status = rc == 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return text;
}

bool onPath(const std::string& program) {
    int status = 0;
    run({"sh", "-c", "command -v " + program}, {}, &status);
    return status == 0;
}

// What is missing for this test, or empty.
std::string missingPrerequisite() {
    if (geteuid() != 0) return "not root (cupsd and the cups-pdf backend need it)";
    for (const char* path : {Cupsd, CupsPdfBackend, CupsPdfPpd})
        if (access(path, F_OK) != 0) return std::string(path) + " not found";
    for (const char* tool : {"lp", "lpstat", "lpadmin", "pdftotext", "pdftoppm"})
        if (!onPath(tool)) return std::string(tool) + " not found";
    if (access(CupsConfigDir, W_OK) != 0) return std::string(CupsConfigDir) + " not writable";
    return {};
}

// A CUPS scheduler of the test's own, with one cups-pdf queue as its
// default destination.
class Scheduler {
public:
    Scheduler() {
        char name[] = "/tmp/tavorin-cups-XXXXXX";
        root_ = mkdtemp(name);
        // The filters run as lp and must reach the spool and temp folders.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        for (const char* dir : {"etc", "spool", "spool/tmp", "cache", "state", "log", "pdf", "pdf-spool"})
            fs::create_directories(root_ / dir);
        socket_ = (root_ / "cups.sock").string();
        queue_ = "tavorin" + std::to_string(getpid());
        writeFile(root_ / "etc/cupsd.conf",
                  "LogLevel warn\n"
                  "Listen " + socket_ + "\n"
                  "Browsing No\n"
                  "BrowseLocalProtocols none\n"
                  "DefaultAuthType None\n"
                  "WebInterface No\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        const std::string r = root_.string();
        writeFile(root_ / "etc/cups-files.conf",
                  "ServerRoot " + r + "/etc\n"
                  "RequestRoot " + r + "/spool\n"
                  "TempDir " + r + "/spool/tmp\n"
                  "CacheDir " + r + "/cache\n"
                  "StateDir " + r + "/state\n"
                  "AccessLog " + r + "/log/access_log\n"
                  "ErrorLog " + r + "/log/error_log\n"
                  "PageLog " + r + "/log/page_log\n");
        removeStaleBackendConfigs();
        backendConfig_ = fs::path(CupsConfigDir) / ("cups-pdf-" + queue_ + ".conf");
        writeFile(backendConfig_,
                  "Out " + r + "/pdf\n"
                  "Label 1\n"   // a file of its own for each job, named job_N-...
                  "Spool " + r + "/pdf-spool\n"
                  "Log " + r + "/log\n");

        pid_ = fork();
        if (pid_ == 0) {
            // Gone with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string conf = r + "/etc/cupsd.conf";
            const std::string files = r + "/etc/cups-files.conf";
            const std::string log = r + "/log/cupsd.out";
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            execl(Cupsd, Cupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~Scheduler() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(50000);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove(backendConfig_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Waits for the scheduler, then adds the queue and makes it the default.
    // pdftocairo turns the text filter's PDF into what cups-pdf takes with
    // the text kept readable (the Ghostscript route loses the glyph names).
    std::string setUp() {
        int status = 1;
        for (int i = 0; i < 100 && status != 0; ++i) {
            usleep(100000);
            run({"lpstat", "-r"}, socket_, &status);
        }
        if (status != 0) return "the scheduler did not start: " + readFile(root_ / "log/cupsd.out");
        const std::string added = run({"lpadmin", "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P",
                                       CupsPdfPpd, "-o", "pdftops-renderer-default=pdftocairo"},
                                      socket_, &status);
        if (status != 0) return "lpadmin -p failed: " + added;
        const std::string made = run({"lpadmin", "-d", queue_}, socket_, &status);
        if (status != 0) return "lpadmin -d failed: " + made;
        return {};
    }

    const std::string& socket() const { return socket_; }
    fs::path pdfDir() const { return root_ / "pdf"; }
    fs::path root() const { return root_; }
    std::string log() const { return readFile(root_ / "log/error_log"); }

private:
    // What a run that was killed outright left in /etc/cups: the settings of
    // queues whose test process is gone.
    static void removeStaleBackendConfigs() {
        const std::string prefix = "cups-pdf-tavorin";
        for (const auto& entry : fs::directory_iterator(CupsConfigDir)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(prefix) || !name.ends_with(".conf")) continue;
            const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - 5);
            if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
            if (!fs::exists("/proc/" + pid)) fs::remove(entry.path());
        }
    }

    fs::path root_;
    std::string socket_;
    std::string queue_;
    fs::path backendConfig_;
    pid_t pid_ = -1;
};

std::vector<fs::path> pdfsIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    return files;
}

// One list: how to reach it from the main menu and print it.
struct ListCase {
    const char* name;
    const char* menuKey;
    const char* prompt;                  // the first prompt of the screen
    std::vector<std::string> answers;    // typed into the prompts, each cleared first
};

const std::vector<ListCase> Lists = {
    {"yahrzeit", "y", "Common date of death", {"11-19-1998", "1999"}},
    {"observances", "o", "Year (Common", {"5750"}},
    {"month_relationships", "m", "Year (Common", {"5752"}},
};

constexpr const char* ClearField = "\x19";   // Ctrl+Y

// The three lists printed in one run of the program. `printed` is called
// after each print key and waits until that list has reached the printer.
template <typename WaitPrinted>
bool printLists(const PtyOptions& options, WaitPrinted printed) {
    PtySession s(Program, options);
    if (!s.waitFor(VersionLine)) return false;
    s.send("x");
    for (const ListCase& list : Lists) {
        if (!s.waitFor("MAIN MENU SELECTIONS")) return false;
        s.settle(150);
        s.send(list.menuKey);
        if (!s.waitFor(list.prompt)) return false;
        for (const std::string& answer : list.answers) {
            s.settle(150);
            s.send(ClearField + answer + "\r");
        }
        if (!s.waitFor("Press any key")) return false;
        s.settle(150);
        s.send("x");
        if (!s.waitFor("MAKE SELECTION")) return false;
        s.settle(150);
        s.send("p");
        if (!printed(list)) return false;
        s.settle(300);
        s.send("m");
    }
    if (!s.waitFor("MAIN MENU SELECTIONS")) return false;
    s.settle(150);
    s.send("q");
    if (!s.waitFor("SHALOM!", 15)) return false;
    s.settle(150);
    s.send("x");
    const PtyExit e = s.waitExit(5);
    return e.exited && e.status == 0;
}

// The pages of a printout, split at its form feeds, carriage returns gone
// (every one is followed by a line feed).
std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages;
    std::string page;
    for (char ch : text) {
        if (ch == '\f') {
            pages.push_back(page);
            page.clear();
        } else if (ch != '\r') {
            page += ch;
        }
    }
    if (!page.empty()) pages.push_back(page);
    return pages;
}

// The lines of a page as they stand on paper, in UTF-8: trailing blanks
// dropped, and the blank lines above the first text and below the last
// (pdftotext only sees where ink is).
enum class Encoding { Cp437, Utf8 };

std::vector<std::string> visibleLines(const std::string& page, Encoding encoding) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(encoding == Encoding::Cp437 ? cp437ToUtf8(line) : line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
    lines.erase(lines.begin(), first);
    return lines;
}

TEST(SpoolerPrint, TheSpoolersCopyIsTheRawCopy) {
    Scheduler scheduler;
    const std::string problem = scheduler.setUp();
    ASSERT_TRUE(problem.empty()) << problem;

    // The raw copy: TAVORIN_PRINTER, one page per list.
    const fs::path raw = scheduler.root() / "lists.prn";
    PtyOptions toFile;
    toFile.env = {{"TAVORIN_PRINTER", raw.string()}};
    std::size_t pagesSeen = 0;
    ASSERT_TRUE(printLists(toFile, [&](const ListCase&) {
        for (int i = 0; i < 100; ++i) {
            const std::string text = readFile(raw);
            if (std::count(text.begin(), text.end(), '\f') > static_cast<long>(pagesSeen)) {
                ++pagesSeen;
                return true;
            }
            usleep(50000);
        }
        return false;
    })) << "printing to the file did not go through";
    const std::vector<std::string> rawPages = pagesOf(readFile(raw));
    ASSERT_EQ(rawPages.size(), Lists.size());

    // The spooler's copy: lp to the default destination, one PDF a list.
    PtyOptions toSpooler;
    toSpooler.env = {{"CUPS_SERVER", scheduler.socket()}};
    std::vector<fs::path> pdfs;
    const bool spooled = printLists(toSpooler, [&](const ListCase&) {
        // Done when no job is left to finish and the new PDF is there.
        for (int i = 0; i < 300; ++i) {
            usleep(100000);
            int status = 0;
            const std::string pending = run({"lpstat", "-o"}, scheduler.socket(), &status);
            if (status != 0 || !pending.empty()) continue;
            for (const fs::path& pdf : pdfsIn(scheduler.pdfDir())) {
                if (std::find(pdfs.begin(), pdfs.end(), pdf) == pdfs.end()) {
                    pdfs.push_back(pdf);
                    return true;
                }
            }
        }
        return false;
    });
    ASSERT_TRUE(spooled) << "a list did not come out of the PDF queue\n" << scheduler.log();
    ASSERT_EQ(pdfs.size(), Lists.size());

    for (std::size_t i = 0; i < Lists.size(); ++i) {
        SCOPED_TRACE(Lists[i].name);
        int status = 0;
        const std::string text =
            run({"pdftotext", "-layout", "-fixed", CharacterPoints, pdfs[i].string(), "-"}, {}, &status);
        ASSERT_EQ(status, 0) << text;
        // One page: the text and then the form feed that ends it.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\f');
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "the list took more than one page";
        const std::vector<std::string> pdfPages = pagesOf(text);
        ASSERT_EQ(pdfPages.size(), 1u);
        EXPECT_EQ(visibleLines(pdfPages[0], Encoding::Utf8), visibleLines(rawPages[i], Encoding::Cp437));
    }

    // The first page of the yahrzeit list as a picture, kept for a person
    // to look at.
    fs::create_directories(ArtefactDir);
    const fs::path png = ArtefactDir / "spooler_yahrzeit";
    int status = 0;
    const std::string made = run({"pdftoppm", "-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile",
                                  pdfs[0].string(), png.string()},
                                 {}, &status);
    ASSERT_EQ(status, 0) << made;
    EXPECT_TRUE(fs::exists(png.string() + ".png"));
}

}  // namespace
}  // namespace tavorin::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string missing = tavorin::testing::missingPrerequisite();
    if (!missing.empty()) {
        std::cout << "Skipped: " << missing << "\n";
        return tavorin::testing::SkipStatus;
    }
    return RUN_ALL_TESTS();
}
