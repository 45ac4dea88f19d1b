/*
 * Most signals that the program handles itself become a flag and a byte in a pipe, so a poll on
 * signalWakeDescriptor() wakes and the program acts outside the handler. Signals that end the
 * process at once, and std::terminate, first put the terminal back from the bytes and modes that
 * installSignalHandlers stored. The take functions clear what they report, so an event is seen by
 * one caller.
 */
#include "unix/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace tavorin {

namespace {

// Everything the handlers touch, written before they are armed and not
// while they are.
struct RestoreState {
    // Cleared before the restoring starts, so it runs once: after onTerminate, std::abort raises
    // SIGABRT and onEnding finds nothing left to do.
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    int tty = -1;
    std::string bytes;
    termios modes{};
    bool haveModes = false;
};
RestoreState restore;

volatile sig_atomic_t abortSignal = 0;
// Not cleared when takeSignalEvents() takes abortSignal, so output started later still knows that
// the program is ending.
volatile sig_atomic_t abortCame = 0;
volatile sig_atomic_t suspendFlag = 0;
volatile sig_atomic_t resumedFlag = 0;
volatile sig_atomic_t resizedFlag = 0;
int wakePipe[2] = {-1, -1};

// A handler can run between a failed call and the test of its errno, hence the saving. A full pipe
// refuses the byte harmlessly, as those already in it wake the poll.
void wake() {
    if (wakePipe[1] < 0) return;
    const int saved = errno;
    const char byte = 1;
    const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

void emergencyRestore() {
    if (restore.armed == 0) return;
    restore.armed = 0;
    if (!restore.bytes.empty()) {
        // What the terminal takes at once, and no waiting for the rest.
        const int flags = fcntl(restore.fd, F_GETFL);
        // The flag belongs to the open file description, which other processes may share, so it is
        // put back after the write.
        if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(restore.fd, F_SETFL, flags | O_NONBLOCK);
        const ssize_t ignored = ::write(restore.fd, restore.bytes.data(), restore.bytes.size());
        (void)ignored;
        if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(restore.fd, F_SETFL, flags);
    }
    // TCSANOW does not wait for output to drain, which a stopped terminal could hold up forever.
    if (restore.haveModes) tcsetattr(restore.tty, TCSANOW, &restore.modes);
}

void onAbort(int sig) {
    abortSignal = sig;
    abortCame = 1;
    wake();
}
void onSuspend(int) {
    suspendFlag = 1;
    wake();
}
void onContinue(int) {
    resumedFlag = 1;
    wake();
}
void onResize(int) {
    resizedFlag = 1;
    wake();
}

// Only async-signal-safe calls, then the signal's own ending.
void onEnding(int sig) {
    emergencyRestore();
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs; without unblocking, raise() would leave it
    // pending and _exit would hide the real cause of death from the parent.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);   // a signal that did not end it after all
}

[[noreturn]] void onTerminate() {
    emergencyRestore();
    std::abort();
}

void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

// Neither end blocks: a handler cannot stall on a full pipe, and draining stops at an empty one.
void openWakePipe() {
    if (wakePipe[0] >= 0) return;
    if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
}

}  // namespace

SignalRole roleOf(int sig) {
    switch (sig) {
        case SIGINT:
        case SIGTERM:
        case SIGHUP:
        case SIGQUIT: return SignalRole::Abort;
        case SIGTSTP: return SignalRole::Suspend;
        case SIGCONT: return SignalRole::Continue;
        case SIGWINCH: return SignalRole::Resize;
        case SIGPIPE: return SignalRole::Ignore;
        // stop the process, are ignored by default, or cannot be caught
        case SIGSTOP:
        case SIGKILL:
        case SIGTTIN:
        case SIGTTOU:
        case SIGCHLD:
        case SIGURG: return SignalRole::Leave;
        default: break;
    }
    // The rest, such as SIGSEGV, SIGALRM and the real-time signals, would leave the terminal in
    // the program's modes.
    if (sig >= 1 && sig <= SIGRTMAX) return SignalRole::Restore;
    return SignalRole::Leave;
}

void installSignalHandlers(int fd, int tty, std::string_view restoreBytes,
                           const termios& shellModes, bool haveShellModes) {
    openWakePipe();
    // On a repeated call the old handlers are still in place; disarmed, they skip a half-written
    // state.
    restore.armed = 0;
    restore.fd = fd;
    restore.tty = tty;
    restore.bytes.assign(restoreBytes);
    restore.modes = shellModes;
    restore.haveModes = haveShellModes;
    restore.armed = 1;

    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        switch (roleOf(sig)) {
            case SignalRole::Abort: handle(sig, onAbort, 0); break;
            case SignalRole::Suspend: handle(sig, onSuspend, 0); break;
            case SignalRole::Continue: handle(sig, onContinue, 0); break;
            case SignalRole::Resize: handle(sig, onResize, 0); break;
            case SignalRole::Ignore: signal(sig, SIG_IGN); break;
            case SignalRole::Restore: handle(sig, onEnding, SA_RESETHAND); break;
            case SignalRole::Leave: break;
        }
    }
    std::set_terminate(onTerminate);
}

void disarmRestore() { restore.armed = 0; }

void runEmergencyRestore() { emergencyRestore(); }

SignalEvents takeSignalEvents() {
    SignalEvents e;
    e.abortSignal = abortSignal;
    abortSignal = 0;
    e.suspend = suspendFlag != 0;
    suspendFlag = 0;
    e.resumed = resumedFlag != 0;
    resumedFlag = 0;
    e.resized = resizedFlag != 0;
    resizedFlag = 0;
    return e;
}

bool abortSignalWaiting() { return abortSignal != 0; }

bool abortSignalCame() { return abortCame != 0; }

bool takeSuspendRequest() {
    const bool asked = suspendFlag != 0;
    suspendFlag = 0;
    return asked;
}

bool takeResumed() {
    const bool resumed = resumedFlag != 0;
    resumedFlag = 0;
    return resumed;
}

int signalWakeDescriptor() {
    openWakePipe();
    return wakePipe[0];
}

// With 100 bytes waiting, the reads give 64, then 36, then fail with EAGAIN. The flags are
// untouched, so drain first and look at them afterwards.
void drainSignalWake() {
    if (wakePipe[0] < 0) return;
    char buffer[64];
    while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void rearmSuspend() { handle(SIGTSTP, onSuspend, 0); }

}  // namespace tavorin
