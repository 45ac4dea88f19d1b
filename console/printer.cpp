/*
 * Sends a printout either to a file or device that stays open for the whole list, or into memory
 * until the list ends and lp gets it in one go. A list runs begin, then write as often as needed,
 * then end: begin picks the target, write refuses once a write has failed, and end gives the
 * verdict on the whole. With the spooler a refusal can show only at end, since until then the
 * bytes are merely gathered in spooled_. Both lp and lpstat run through runProgram, which feeds
 * and drains the child and waits for it under one deadline.
 */
#include "console/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"

extern char** environ;

namespace tavorin {

namespace {

constexpr int SpoolerSeconds = 10;   // time limit for lp and lpstat

// A variable that is set but empty counts as unset, so the spooler is used.
const char* printerVariable() {
    const char* name = std::getenv("TAVORIN_PRINTER");
    return (name != nullptr && *name != '\0') ? name : nullptr;
}

// Opens the named printer for writing without waiting: a FIFO without a
// reader or a busy device answers at once instead of hanging. A file that
// does not exist yet is made, as any program's output file would be.
int openDevice(const char* path) {
    return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
}

// Monotonic, so that a change of the system time cannot stretch a deadline or cut it short.
double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// ran stays false when the pipes or the spawn failed. status is the raw wait status, to be read
// with WIFEXITED and WEXITSTATUS, or -1 for a child killed at the deadline.
struct SpawnResult {
    bool ran = false;
    int status = -1;
    std::string output;
};

// Runs a program with a fixed argument list and C locale, feeding it input
// and reading its output, within the time limit. No shell is involved.
SpawnResult runProgram(const std::string& path, const std::vector<std::string>& args,
                       std::string_view input, bool keepOutput) {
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
    // The copies made by dup2 survive exec, while the original pipe ends close there because of
    // O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    // The user's locale is taken out because spoolerReady looks for an English phrase in the
    // output of lpstat.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG=", 5) != 0) env.emplace_back(*e);
    env.emplace_back("LC_ALL=C");
    std::vector<char*> envp;
    // The pointers are taken only once env is complete: a growing vector moves its strings and
    // would leave them dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process still held out[1], reading out[0] would never come to end of file.
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        return result;
    }
    result.ran = true;
    // A blocking write of more than the pipe has room for could hold the program past the
    // deadline.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::size_t sent = 0;
    if (input.empty()) {
        close(in[1]);
        in[1] = -1;
    }
    const double deadline = now() + SpoolerSeconds;
    int outFd = out[0];
    while ((in[1] >= 0 || outFd >= 0) && now() < deadline) {
        pollfd fds[2];
        int n = 0;
        if (in[1] >= 0) fds[n++] = {in[1], POLLOUT, 0};
        if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
        // Slices of 100 ms let the loop look at the deadline again. After EINTR the revents are
        // still 0, so neither branch below runs.
        if (poll(fds, static_cast<nfds_t>(n), 100) < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            if (fds[i].fd == in[1] && (fds[i].revents & (POLLOUT | POLLERR | POLLHUP))) {
                const ssize_t w = ::write(in[1], input.data() + sent, input.size() - sent);
                if (w > 0) sent += static_cast<std::size_t>(w);
                // A child that stopped reading (EPIPE) gets no more; the rest counts as sent, and
                // its exit status decides.
                if (w < 0 && errno != EAGAIN && errno != EINTR) sent = input.size();
                if (sent >= input.size()) {
                    close(in[1]);
                    in[1] = -1;
                }
            } else if (fds[i].fd == outFd && (fds[i].revents & (POLLIN | POLLERR | POLLHUP))) {
                char buf[512];
                const ssize_t r = ::read(outFd, buf, sizeof buf);
                // Unwanted output is read all the same, since a full pipe would stall the child.
                if (r > 0 && keepOutput) result.output.append(buf, static_cast<std::size_t>(r));
                if (r == 0 || (r < 0 && errno != EAGAIN && errno != EINTR)) {
                    close(outFd);
                    outFd = -1;
                }
            }
        }
    }
    if (in[1] >= 0) close(in[1]);
    if (outFd >= 0) close(outFd);
    int status = 0;
    // The wait uses what is left of the same deadline. A child still running then is killed, and
    // the blocking waitpid collects it so that no zombie stays.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.status = -1;
            return result;
        }
        struct timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    result.status = status;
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

// A successful lpstat is not enough, as it may report that there is no default; the phrase with
// its colon appears only when one is named.
bool spoolerReady() {
    const std::string lp = findOnPath("lp");
    const std::string lpstat = findOnPath("lpstat");
    if (lp.empty() || lpstat.empty()) return false;
    const SpawnResult r = runProgram(lpstat, {"-d"}, {}, true);
    if (!r.ran || !WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) return false;
    return r.output.find("system default destination:") != std::string::npos;
}

}  // namespace

// The first regular, executable file wins. An empty entry means the current directory:
// "/usr/bin::/opt" tries /usr/bin, then ".", then /opt.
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

// Closes a device whose list was never ended; text still gathered for the spooler is dropped, as
// only end() hands it over.
Printer::~Printer() {
    if (fd_ >= 0) ::close(fd_);
}

// A named device is ready when it can be opened at this moment, and the spooler is then not asked.
// Since openDevice may create the file, so may this query.
std::uint8_t Printer::status() {
    if (const char* device = printerVariable()) {
        const int fd = openDevice(device);
        if (fd < 0) return PrinterAbsentStatus;
        ::close(fd);
        return PrinterReadyStatus;
    }
    return spoolerReady() ? PrinterReadyStatus : PrinterAbsentStatus;
}

bool Printer::begin() {
    // A broken pipe to the printer is a failed write, not the end of the run.
    signal(SIGPIPE, SIG_IGN);
    // A descriptor left from a list that was not ended would leak otherwise.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    failed_ = false;
    spooled_.clear();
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
    if (failed_ || sink_ == Sink::None) return false;
    if (sink_ == Sink::Spooler) {
        spooled_.append(bytes);
        return true;
    }
    std::size_t done = 0;
    int waits = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            waits = 0;
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        // 50 waits of 100 ms give a stalled device about 5 seconds. Each byte taken sets waits
        // back to 0, so a slow printer that keeps moving is never given up.
        if (w < 0 && errno == EAGAIN && waits < 50) {
            // A slow device: wait a little for it, never for ever.
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 100);
            ++waits;
            continue;
        }
        failed_ = true;
        return false;
    }
    return true;
}

bool Printer::end() {
    bool ok = !failed_;
    if (sink_ == Sink::Device) {
        if (::close(fd_) != 0) ok = false;
        // Forgotten at once, or the destructor or the next begin() would close the number a second
        // time.
        fd_ = -1;
    } else if (sink_ == Sink::Spooler && ok) {
        const std::string lp = findOnPath("lp");
        const SpawnResult r = lp.empty() ? SpawnResult{} : runProgram(lp, {"-s"}, printoutAsUtf8(spooled_), false);
        ok = r.ran && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
    }
    spooled_.clear();
    sink_ = Sink::None;
    return ok;
}

}  // namespace tavorin
