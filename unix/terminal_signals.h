#pragma once
// Signals while the program holds the terminal, without the terminal
// library: what each signal does, flags the console reads at its next call,
// a descriptor that wakes a waiting poll, and the restore that runs inside
// the handler of every signal that ends the process.

#include <termios.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tavorin {

enum class SignalRole {
    Abort,      // the abort path at the next console call: Ctrl+C, SIGTERM, hang-up, SIGQUIT
    Suspend,    // Ctrl+Z: the terminal is given back, then the process stops
    Continue,   // back from a stop: modes applied again, screen repainted
    Resize,     // the terminal changed size
    Ignore,     // SIGPIPE: a failed write is an error where it happens
    Restore,    // ends the process: the terminal is put back first
    Leave,      // stays as the system has it (stops, ignored by default, uncatchable)
};

SignalRole roleOf(int sig);

// What arrived since the previous call; each flag is taken once.
struct SignalEvents {
    int abortSignal = 0;   // the last abort signal, 0 for none
    bool suspend = false;
    bool resumed = false;
    bool resized = false;
};

// Handlers for every signal by its role, and a terminate handler that puts
// the terminal back. The restore is bytes written to `fd` and the modes set
// on `tty`; it is armed until disarmRestore. The bytes are kept whole,
// however long, and written without waiting: a terminal that reads nothing
// keeps no signal from ending the process.
void installSignalHandlers(int fd, int tty, std::string_view restoreBytes,
                           const termios& shellModes, bool haveShellModes);
void disarmRestore();
// The restore, at once (terminate handler, crash, tests).
void runEmergencyRestore();

SignalEvents takeSignalEvents();
// An abort signal has come and waits to be taken (for waits that must give
// way to it).
bool abortSignalWaiting();
// An abort signal has come since the handlers were installed, taken or not:
// the program is ending, and no write waits long for the terminal.
bool abortSignalCame();
// Takes a waiting Ctrl+Z, and the continue after one, apart from the other
// events (for waits that stop at once and then go on).
bool takeSuspendRequest();
bool takeResumed();
// Readable while a signal waits to be taken; poll it beside the terminal.
int signalWakeDescriptor();
// Empties the wake descriptor.
void drainSignalWake();

// Puts the suspend handler back after a stop.
void rearmSuspend();

}  // namespace tavorin
