// The terminal console: the profile, the output, the input and the tty
// session composed, signals taken between them.
#include "unix/terminal_console.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/cp437.h"
#include "unix/terminal_signals.h"
#include "unix/terminfo.h"
#include "words/date_text.h"
#include "words/locale_charset.h"
#include "words/today.h"

namespace tavorin {

namespace {

// The console that holds the terminal, for the restore at exit: the one
// piece of state the process keeps outside it.
TerminalConsole* holder = nullptr;

TerminalSize entrySize(const Terminfo& info) {
    return {info.number(TermNumber::Lines), info.number(TermNumber::Columns)};
}

}  // namespace

TerminalConsole::TerminalConsole(TerminalProfile profile, const TtySession& session)
    : Console(profile.caps.monochrome),
      profile_(std::move(profile)),
      output_(profile_),
      input_(profile_.utf8 ? ByteEncoding::Utf8 : ByteEncoding::Cp437,
             escDelayOf(std::getenv("ESCDELAY")), profile_.keys),
      session_(session) {
    // A spooler or device that keeps the program waiting gives way to the
    // abort key and to a signal at once; the abort runs after the wait.
    // Ctrl+Z stops the program at once too, and after fg the wait goes on
    // under the page shown again.
    printer_.setStopCheck([this] {
        if (active_ && takeSuspendRequest()) {
            suspend();
            takeResumed();
            present();
        }
        return abortSignalWaiting();
    });
}

TerminalStart TerminalConsole::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return {nullptr, "Standard input or output is not a terminal."};
    TerminalEnvironment environment;
    environment.utf8 = environmentLocaleIsUtf8();
    environment.type = std::getenv("TERM");
    const char* noColour = std::getenv("NO_COLOR");
    environment.noColour = noColour != nullptr && *noColour != '\0';
    ProfileStart made = makeProfile(loadTerminfo(environment.type != nullptr ? environment.type : ""),
                                    environment);
    if (!made.profile) return {nullptr, made.error};
    const TerminalSize size = TtySession::size(entrySize(made.profile->info));
    if (size.rows < ScreenRows || size.columns < ScreenColumns) {
        return {nullptr, "The terminal is smaller than 80 x 25 (it has " +
                             std::to_string(std::max(size.columns, 0)) + " x " +
                             std::to_string(std::max(size.rows, 0)) + ")."};
    }
    TtySession session;
    session.save();
    auto console = std::unique_ptr<TerminalConsole>(new TerminalConsole(std::move(*made.profile), session));
    TerminalConsole& c = *console;
    c.active_ = true;
    c.session_.programModes();
    c.output_.open();
    // The restore for the signal handlers, made now: all but the move,
    // which needs the size of the moment.
    installSignalHandlers(c.output_.descriptor(), STDIN_FILENO, c.output_.leaveWithoutMove(),
                          c.session_.saved(), c.session_.haveSaved());
    holder = &c;
    std::atexit(restoreAtExit);
    c.output_.write(c.output_.enter());
    c.output_.layOut(size.rows, size.columns);
    return {std::move(console), {}};
}

TerminalConsole::~TerminalConsole() {
    restore();
    if (holder == this) holder = nullptr;
}

void TerminalConsole::restoreAtExit() {
    if (holder != nullptr) holder->restore();
}

void TerminalConsole::restore() {
    if (!active_) return;
    active_ = false;
    disarmRestore();
    output_.write(output_.leave());
    session_.shellModes();
}

void TerminalConsole::resizeToTerminal() {
    const TerminalSize size = TtySession::size(entrySize(profile_.info));
    output_.layOut(size.rows, size.columns);
}

// Modes, full screen and mouse reports again, and the whole screen, as the
// terminal may have been used by another program meanwhile.
void TerminalConsole::resume() {
    session_.programModes();
    output_.write(output_.enter());
    output_.forget();
    resizeToTerminal();
}

void TerminalConsole::suspend() {
    output_.write(output_.leave());
    session_.shellModes();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Back after fg.
    rearmSuspend();
    resume();
}

void TerminalConsole::ringIfDropped() {
    if (input_.takeDropped()) output_.bell();
}

void TerminalConsole::checkPending() {
    drainSignalWake();
    SignalEvents e = takeSignalEvents();
    if (active_) {
        if (e.suspend) {
            suspend();
            // The continue that woke it is done with; what else came stays.
            drainSignalWake();
            const SignalEvents later = takeSignalEvents();
            if (later.abortSignal != 0) e.abortSignal = later.abortSignal;
            e.resized = e.resized || later.resized;
        } else if (e.resumed) {
            resume();
        }
        if (e.resized) resizeToTerminal();
    }
    if (e.abortSignal != 0) {
        runAbort(e.abortSignal == SIGINT ? AbortCause::UserAbort
                 : e.abortSignal == SIGHUP ? AbortCause::HangUp
                                           : AbortCause::Terminate);
    }
    if (input_.gone()) runAbort(AbortCause::HangUp);
}

void TerminalConsole::present() {
    if (active_) output_.render(screen());
}

// Waits for the terminal, a signal, the Esc delay or the caller's limit;
// reads what came. True when something came that the program may see.
bool TerminalConsole::waitForInput(std::int64_t until) {
    const KeyDecoder::Millis now = nowMillis();
    KeyDecoder::Millis wakeAt = until;
    const KeyDecoder::Millis escAt = input_.deadline();
    if (escAt >= 0 && (wakeAt < 0 || escAt < wakeAt)) wakeAt = escAt;
    int timeout = -1;
    if (wakeAt >= 0) timeout = static_cast<int>(std::clamp<KeyDecoder::Millis>(wakeAt - now, 0, 1 << 30));

    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {signalWakeDescriptor(), POLLIN, 0}};
    const int n = poll(p, 2, timeout);
    checkPending();
    bool came = false;
    if (n > 0 && p[0].revents != 0) {
        came = input_.readBatch();
        ringIfDropped();
        checkPending();
    }
    input_.expire();
    ringIfDropped();
    return came || n > 0;
}

KeyCode TerminalConsole::pollKeyWithin(double seconds) {
    checkPending();
    // A batch at a time, even while keys wait: a signal or a resize acts
    // between them.
    if (!input_.hasKey()) {
        input_.readBatch();
        ringIfDropped();
    }
    input_.expire();
    ringIfDropped();
    present();
    const bool limited = seconds < NoTimeLimit;
    // Whole milliseconds rounded up, by hand: ceil would be the one reason for
    // the program to load the maths library at start-up.
    const double millis = std::max(seconds, 0.0) * 1000;
    auto wait = static_cast<KeyDecoder::Millis>(limited ? millis : 0);
    if (static_cast<double>(wait) < millis) ++wait;
    const KeyDecoder::Millis until = limited ? nowMillis() + wait : -1;
    for (;;) {
        checkPending();
        // Nothing typed reaches the hidden screen while the notice shows.
        if (output_.tooSmall()) input_.discard();
        if (input_.hasKey()) break;
        if (limited && nowMillis() >= until) break;
        const bool came = waitForInput(until);
        // A resize or a resumed terminal shows the page again at once.
        present();
        if (came && !output_.tooSmall()) break;
    }
    if (!input_.hasKey() || output_.tooSmall()) return Key::None;
    const KeyCode key = input_.takeKey();
    // Ctrl+C that arrives as a byte is the abort key all the same.
    if (key == 3) runAbort(AbortCause::UserAbort);
    return key;
}

int TerminalConsole::mouseReset() {
    checkPending();
    input_.mouse().reset();
    return profile_.hasMouse ? -1 : 0;
}

int TerminalConsole::mouseButtons() {
    checkPending();
    return input_.mouse().takeButtons();
}

void TerminalConsole::mouseForgetClicks() { input_.mouse().forgetClicks(); }

MouseMotion TerminalConsole::mouseMotion() {
    checkPending();
    return input_.mouse().takeMotion();
}

std::uint8_t TerminalConsole::printerStatus() {
    checkPending();
    const std::uint8_t status = printer_.status();
    checkPending();
    return status;
}

bool TerminalConsole::printerBegin() {
    checkPending();
    // A list can take a while to reach the spooler: the "Printing..." notice
    // is shown first.
    present();
    return printer_.begin();
}

bool TerminalConsole::printerWrite(std::string_view bytes) {
    checkPending();
    const bool written = printer_.write(bytes);
    checkPending();
    return written;
}

bool TerminalConsole::printerEnd() {
    checkPending();
    const bool ended = printer_.end();
    checkPending();
    return ended;
}

std::string TerminalConsole::readSystemDate() {
    checkPending();
    return makeDateText(localToday());
}

double TerminalConsole::readClockSeconds() {
    checkPending();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           static_cast<double>(now.tv_nsec) / 1e9;
}

void TerminalConsole::bell() {
    checkPending();
    output_.bell();
}

void TerminalConsole::tone() {
    // A terminal plays no tones: the bell stands in.
    checkPending();
    output_.bell();
}

void TerminalConsole::endProgram(int status, const std::vector<std::string>& messageLines) {
    restore();
    for (const std::string& line : messageLines) {
        std::string text;
        if (profile_.utf8) {
            text = cp437ToUtf8(line);
        } else {
            for (char ch : line) text += Cp437ToAscii[static_cast<std::uint8_t>(ch)];
        }
        text += '\n';
        output_.write(text);
    }
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace tavorin
