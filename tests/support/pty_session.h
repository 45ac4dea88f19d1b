#pragma once
// The real program on the child side of a pseudo-terminal, with every byte
// it sends kept: for the faults a terminal emulator would hide (a hang-up,
// a signal, what a non-UTF-8 locale is sent).

#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavorin::testing {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct PtyOptions {
    std::vector<std::pair<std::string, std::string>> env;   // on top of a clean one
    std::vector<std::string> args;                          // after the program's name
    bool blockHangUp = false;   // SIGHUP blocked in the program from the start
    int runAsUser = -1;         // a user id to run the program as (from root)
    // The program as a shell's job: in a process group of its own in the
    // foreground, under a parent that says "[job stopped]" when it stops
    // and continues it at once (fg). pid() is then that parent's, and the
    // status the program's.
    bool asJob = false;
    int rows = 25;
    int columns = 80;
};

struct PtyExit {
    bool exited = false;   // within the time limit
    int status = -1;       // exit status, or 128 + signal
    double seconds = 0;    // from the call until the program was gone
    double cpuSeconds = 0; // user and system time of the whole run
    long peakKb = 0;       // peak resident memory
};

class PtySession {
public:
    PtySession(const std::string& program, const PtyOptions& options = {}) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(options.rows);
        size.ws_col = static_cast<unsigned short>(options.columns);
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            clearenv();
            setenv("PATH", "/usr/bin:/bin", 1);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
            if (options.blockHangUp) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGHUP);
                sigprocmask(SIG_BLOCK, &set, nullptr);
            }
            if (options.asJob) runAsJob();
            if (options.runAsUser >= 0 &&
                (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(options.runAsUser)) != 0 ||
                 setuid(static_cast<uid_t>(options.runAsUser)) != 0))
                _exit(126);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(program.c_str(), argv.data());
            _exit(127);
        }
    }
    ~PtySession() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        closeMaster();
    }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t pid() const { return pid_; }
    int master() const { return master_; }
    const std::string& output() const { return output_; }
    // When the last byte so far was read.
    Clock::time_point lastRead() const { return lastRead_; }

    void send(std::string_view keys) {
        std::size_t done = 0;
        while (done < keys.size() && master_ >= 0) {
            const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    // Reads until the output since the last match holds the text.
    bool waitFor(std::string_view text, double limit = 10) {
        const auto start = Clock::now();
        for (;;) {
            const auto at = output_.find(text, searchFrom_);
            if (at != std::string::npos) {
                searchFrom_ = at + text.size();
                return true;
            }
            if (secondsSince(start) > limit) return false;
            readSome(50);
        }
    }

    // Reads until the program has been quiet for that long.
    void settle(int quietMs = 300) {
        while (readSome(quietMs)) {
        }
        searchFrom_ = output_.size();
    }

    // The terminal's new size; the kernel tells the program with SIGWINCH.
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }

    void closeMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

    // Waits for the program to end, reading what it still sends (or, for a
    // terminal that has stopped reading, not).
    PtyExit waitExit(double limit, bool reading = true) {
        PtyExit result;
        const auto start = Clock::now();
        while (secondsSince(start) < limit) {
            int status = 0;
            rusage usage{};
            const pid_t r = wait4(pid_, &status, WNOHANG, &usage);
            if (r == pid_) {
                pid_ = -1;
                result.exited = true;
                result.seconds = secondsSince(start);
                result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                result.peakKb = usage.ru_maxrss;
                result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
                // All it left behind, however many reads that takes.
                while (reading && readSome(0)) {
                }
                return result;
            }
            if (!reading || !readSome(5)) usleep(5000);
        }
        result.seconds = secondsSince(start);
        return result;
    }

private:
    // In the forked child: returns in the job, which then starts the
    // program; the parent stays and never returns.
    static void runAsJob() {
        const pid_t job = fork();
        if (job < 0) _exit(126);
        // Both sides put the job in front, so neither waits on the other.
        signal(SIGTTOU, SIG_IGN);
        if (job == 0) {
            setpgid(0, 0);
            tcsetpgrp(STDIN_FILENO, getpid());
            signal(SIGTTOU, SIG_DFL);
            return;
        }
        setpgid(job, job);
        tcsetpgrp(STDIN_FILENO, job);
        for (;;) {
            int status = 0;
            if (waitpid(job, &status, WUNTRACED) < 0) _exit(126);
            if (WIFSTOPPED(status)) {
                constexpr std::string_view said = "\r\n[job stopped]\r\n";
                const ssize_t ignored = ::write(STDOUT_FILENO, said.data(), said.size());
                (void)ignored;
                tcsetpgrp(STDIN_FILENO, job);
                kill(-job, SIGCONT);
                continue;
            }
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
    }

    bool readSome(int timeoutMs) {
        if (master_ < 0) return false;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
        char buffer[65536];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        lastRead_ = Clock::now();
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    std::size_t searchFrom_ = 0;
    Clock::time_point lastRead_{};
};

}  // namespace tavorin::testing
