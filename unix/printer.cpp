#include "unix/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"

extern char** environ;

namespace tavorin {

namespace {

constexpr double SpoolerSeconds = 10;           // time limit for lp and lpstat
constexpr double DeviceStallSeconds = 5;        // a device that takes nothing this long has failed
constexpr double PrinterBusySeconds = 10;       // how long another program may hold the printer
constexpr int WaitTickMilliseconds = 20;        // how often a wait looks at the stop check
constexpr std::size_t SpoolerOutputCap = 4096;  // what is read of the spooler's output

// lp quietly, with a job title of our own, and the text filter set for our
// lines: 80 columns at 12 characters an inch fit the printable width of A4
// and Letter alike (at 10 a full line is 8 inches), and 6 lines an inch
// keep each list on one page.
const std::vector<std::string> LpArguments = {"-s", "-t", "tavorin", "-o", "cpi=12", "-o", "lpi=6"};

const char* printerVariable() {
    const char* name = std::getenv("TAVORIN_PRINTER");
    return (name != nullptr && *name != '\0') ? name : nullptr;
}

// Opens the named printer for writing without waiting: a FIFO without a
// reader or a busy device answers at once instead of hanging. A file that
// does not exist yet is made, as any program's output file would be, but
// never through a symlink (O_EXCL refuses one, dangling or not); an
// existing file or device named through one is used. A terminal is not a
// printer: the list would land on the live screen.
int openDevice(const char* path) {
    constexpr int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(path, flags);
    if (fd < 0 && errno == ENOENT) fd = ::open(path, flags | O_CREAT | O_EXCL, 0644);
    if (fd >= 0 && ::isatty(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct SpawnResult {
    bool ran = false;
    bool ended = false;    // by itself, not killed for the time limit or a stop
    bool cutOff = false;   // it had more to say past the cap
    int status = -1;
    std::string output;    // the first SpoolerOutputCap bytes of it
};

// Reads what the pipe holds now, up to the cap; the pipe is closed at its
// end, on an error, or once the cap is reached (a writer that goes on then
// gets a broken pipe).
void readOutput(int& fd, SpawnResult& result) {
    std::string& output = result.output;
    char buf[512];
    while (fd >= 0) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno == EAGAIN) return;
        if (r <= 0) {
            closeFd(fd);
            return;
        }
        output.append(buf, std::min(static_cast<std::size_t>(r), SpoolerOutputCap - output.size()));
        if (output.size() >= SpoolerOutputCap) {
            result.cutOff = true;
            closeFd(fd);
        }
    }
}

// Runs a program with a fixed argument list and C locale, feeding it input
// and reading its output, within the time limit. No shell is involved. It
// runs in a process group of its own, so the terminal's Ctrl+Z and Ctrl+C
// do not reach it, with default signal handling (a broken pipe ends it).
// When it ends, what it left behind goes with it; past the time limit, or
// when the stop check asks, it is killed and not waited for.
SpawnResult runProgram(const std::string& path, const std::vector<std::string>& args,
                       std::string_view input, const PrinterStopCheck& stop) {
    SpawnResult result;
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return result;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG=", 5) != 0) env.emplace_back(*e);
    env.emplace_back("LC_ALL=C");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(in[0]);
    close(out[1]);
    int toChild = in[1];
    int fromChild = out[0];
    if (rc != 0) {
        closeFd(toChild);
        closeFd(fromChild);
        return result;
    }
    result.ran = true;
    fcntl(toChild, F_SETFL, O_NONBLOCK);
    fcntl(fromChild, F_SETFL, O_NONBLOCK);
    if (input.empty()) closeFd(toChild);
    std::size_t sent = 0;
    const double deadline = now() + SpoolerSeconds;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // What it said before it ended is still in the pipe; a child it
            // left holding the pipe is not waited for.
            readOutput(fromChild, result);
            result.ended = true;
            result.status = status;
            break;
        }
        if (now() >= deadline || (stop && stop())) {
            kill(-pid, SIGKILL);
            // A killed spooler is gone at once; one that is stopped is
            // reaped when the program ends.
            waitpid(pid, &status, WNOHANG);
            break;
        }
        pollfd fds[2];
        nfds_t n = 0;
        if (toChild >= 0) fds[n++] = {toChild, POLLOUT, 0};
        if (fromChild >= 0) fds[n++] = {fromChild, POLLIN, 0};
        if (poll(fds, n, WaitTickMilliseconds) <= 0) continue;
        for (nfds_t i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == toChild) {
                const ssize_t w = ::write(toChild, input.data() + sent, input.size() - sent);
                if (w > 0) sent += static_cast<std::size_t>(w);
                // A reader gone before the end is the spooler's own business.
                if (sent >= input.size() || (w < 0 && errno != EAGAIN && errno != EINTR))
                    closeFd(toChild);
            } else {
                readOutput(fromChild, result);
            }
        }
    }
    closeFd(toChild);
    closeFd(fromChild);
    // Nothing the spooler started outlives it.
    if (result.ended) kill(-pid, SIGKILL);
    return result;
}

// The printout for the spooler's text filter: controls (CR, LF, FF) stay,
// every other code becomes its glyph.
std::string printoutAsUtf8(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (code < 0x20 || code == 0x7F)
            out += ch;
        else
            appendUtf8(out, Cp437ToUnicode[code]);
    }
    return out;
}

bool exitedWell(const SpawnResult& r) {
    return r.ended && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
}

bool spoolerReady(const PrinterStopCheck& stop) {
    const std::string lp = findOnPath("lp");
    const std::string lpstat = findOnPath("lpstat");
    if (lp.empty() || lpstat.empty()) return false;
    const SpawnResult r = runProgram(lpstat, {"-d"}, {}, stop);
    // One that was cut off mid-flow ends with a broken pipe: its answer is
    // what it said before.
    return (exitedWell(r) || (r.ended && r.cutOff)) && r.output.find("system default destination:") != std::string::npos;
}

// Takes the printer for this list alone: another program printing to the
// same file or device (this one in another window) holds it meanwhile. A
// file that cannot be locked at all is written unlocked.
bool lockDevice(int fd, const PrinterStopCheck& stop) {
    const double deadline = now() + PrinterBusySeconds;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (now() >= deadline || (stop && stop())) return false;
        poll(nullptr, 0, WaitTickMilliseconds);
    }
}

// The whole list in one piece, so that two printouts never mix: one write
// where the device takes it, the rest while the lock is held. A device
// that takes nothing for DeviceStallSeconds has failed.
bool writeToDevice(int fd, std::string_view bytes, const PrinterStopCheck& stop) {
    if (!lockDevice(fd, stop)) return false;
    std::size_t done = 0;
    double lastProgress = now();
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            lastProgress = now();
            continue;
        }
        const bool busy = w < 0 && (errno == EAGAIN || errno == EINTR);
        if (!busy || now() - lastProgress >= DeviceStallSeconds || (stop && stop())) return false;
        // A slow device: wait a little for it, never for ever.
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, WaitTickMilliseconds);
    }
    return true;
}

}  // namespace

std::string findOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + std::string(program);
        struct stat st{};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}

Printer::~Printer() {
    if (fd_ >= 0) ::close(fd_);
}

std::uint8_t Printer::status() {
    if (const char* device = printerVariable()) {
        const int fd = openDevice(device);
        if (fd < 0) return PrinterAbsentStatus;
        ::close(fd);
        return PrinterReadyStatus;
    }
    return spoolerReady(stopCheck_) ? PrinterReadyStatus : PrinterAbsentStatus;
}

bool Printer::begin() {
    // A broken pipe to the printer is a failed write, not the end of the run.
    signal(SIGPIPE, SIG_IGN);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    list_.clear();
    sink_ = Sink::None;
    if (const char* device = printerVariable()) {
        fd_ = openDevice(device);
        if (fd_ < 0) return false;
        sink_ = Sink::Device;
        return true;
    }
    sink_ = Sink::Spooler;
    return true;
}

bool Printer::write(std::string_view bytes) {
    if (sink_ == Sink::None) return false;
    list_.append(bytes);
    return true;
}

bool Printer::end() {
    bool ok = false;
    if (sink_ == Sink::Device) {
        ok = writeToDevice(fd_, list_, stopCheck_);
        if (::close(fd_) != 0) ok = false;
        fd_ = -1;
    } else if (sink_ == Sink::Spooler) {
        const std::string lp = findOnPath("lp");
        ok = !lp.empty() && exitedWell(runProgram(lp, LpArguments, printoutAsUtf8(list_), stopCheck_));
    }
    list_.clear();
    sink_ = Sink::None;
    return ok;
}

}  // namespace tavorin
