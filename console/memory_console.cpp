/*
 * Plays a queued script to a program that polls for input, so that it runs on a virtual clock
 * without keyboard, mouse or display. The push calls append events and pollKeyWithin uses them up
 * from the front: keys are returned, waits move the clock, mouse events collect until the mouse
 * calls read and clear them, and snaps hand out a dump of the visible page. A print job runs from
 * printerBegin through printerWrite to printerEnd over one shared file handle and byte count.
 */
#include "console/memory_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "console/cp437.h"

namespace tavorin {

namespace {

constexpr double SecondsPerDay = 86400;


}  // namespace

MemoryConsole::MemoryConsole() : MemoryConsole(Options{}) {}

// The base reads options before the move, and clock_ is declared after options_, so it starts from
// the moved-in value.
MemoryConsole::MemoryConsole(Options options)
    : Console(options.monochrome), options_(std::move(options)), clock_(options_.clockSeconds) {}

MemoryConsole::~MemoryConsole() {
    if (printerFile_ != nullptr) std::fclose(printerFile_);
}

void MemoryConsole::pushKey(KeyCode key) { script_.push_back({EventKind::Key, key}); }

void MemoryConsole::pushText(std::string_view cp437) {
    // The cast keeps bytes above 127 positive where char is signed: 0x84 arrives as key 132.
    for (char ch : cp437) pushKey(static_cast<std::uint8_t>(ch));
}

void MemoryConsole::pushWait(double seconds) {
    if (seconds > 0) script_.push_back({EventKind::Wait, 0, seconds});
}

void MemoryConsole::pushMotion(int dx, int dy) {
    script_.push_back({EventKind::Motion, 0, 0, dx, dy});
}

void MemoryConsole::pushClick() { script_.push_back({EventKind::Click}); }
void MemoryConsole::pushSnap() { script_.push_back({EventKind::Snap}); }
void MemoryConsole::pushAbort() { script_.push_back({EventKind::Abort}); }

void MemoryConsole::advanceClock(double seconds) { clock_ += seconds; }

KeyCode MemoryConsole::pollKeyWithin(double limit) {
    // A poll that only looks is no wait: it sees keys typed ahead, while
    // time, the mouse, dumps and the script's end stay for the poll that
    // waits.
    if (limit <= 0 && (script_.empty() || script_.front().kind != EventKind::Key)) return Key::None;
    if (onPoll) onPoll(*this);
    for (;;) {
        // A dump, or the end of the script, waits for one poll that sees no
        // key, so that what a loop paints after its first poll is on it.
        const bool settling = script_.empty() || script_.front().kind == EventKind::Snap;
        // Take the script Snap, Key: the first waiting poll only moves the clock by a tick, about
        // 0.055 s, and returns no key; the second takes the dump and goes on to return the key.
        if (settling && !settled_) {
            settled_ = true;
            clock_ += TickSeconds;
            return Key::None;
        }
        // Cleared at once, so that a second snap right after this one gets a quiet poll of its
        // own.
        settled_ = false;
        if (script_.empty()) {
            if (onScriptEnd)
                onScriptEnd(*this);
            else
                endProgram(ExitQuit, {});
            // A handler that queued nothing leaves no front event to read. It is called again once
            // another quiet poll has passed.
            if (script_.empty()) return Key::None;
            continue;
        }
        Event& event = script_.front();
        switch (event.kind) {
            case EventKind::Key: {
                const KeyCode key = event.key;
                script_.pop_front();
                ++keysTaken_;
                return key;
            }
            case EventKind::Wait: {
                // The poll waits as long as it may, at once: the clock jumps.
                const double passed = std::min(event.seconds, std::max(limit, 0.0));
                // A wait of 1 s polled with a limit of 0.25 s lasts four polls, each returning no
                // key.
                clock_ += passed;
                event.seconds -= passed;
                // Repeated subtraction leaves rounding crumbs; without the margin they would cost
                // one more poll.
                if (event.seconds <= 1e-9) script_.pop_front();
                return Key::None;
            }
            case EventKind::Motion:
                // A mouse event takes a poll of its own, so that a menu reads
                // it before the next key.
                if (options_.mouse) {
                    motion_.dx = addMotionCounts(motion_.dx, event.dx);
                    motion_.dy = addMotionCounts(motion_.dy, event.dy);
                }
                // Used up with or without a mouse, so a script takes the same number of polls
                // either way.
                script_.pop_front();
                return Key::None;
            case EventKind::Click:
                if (options_.mouse) leftLatched_ = true;
                script_.pop_front();
                return Key::None;
            case EventKind::Snap:
                script_.pop_front();
                if (onSnap) onSnap(dump(options_.dumpAttributes));
                continue;
            case EventKind::Abort:
                script_.pop_front();
                runAbort(AbortCause::UserAbort);
        }
    }
}

int MemoryConsole::mouseReset() {
    motion_ = {};
    leftLatched_ = false;
    return options_.mouse ? -1 : 0;
}

void MemoryConsole::mouseForgetClicks() { leftLatched_ = false; }

int MemoryConsole::mouseButtons() {
    const int buttons = leftLatched_ ? LeftButton : 0;
    leftLatched_ = false;
    return buttons;
}

MouseMotion MemoryConsole::mouseMotion() {
    const MouseMotion motion = motion_;
    motion_ = {};
    return motion;
}

bool MemoryConsole::printerWanted() const {
    return !options_.printerFile.empty() || options_.printerReady;
}

std::uint8_t MemoryConsole::printerStatus() {
    return printerWanted() ? PrinterReadyStatus : PrinterAbsentStatus;
}

bool MemoryConsole::printerBegin() {
    if (!printerWanted()) return false;
    // The limit of printerFailAfter counts anew for each list, while printed_ keeps growing across
    // lists.
    printerTaken_ = 0;
    if (options_.printerFile.empty()) return true;
    if (printerFile_ == nullptr) {
        // Never waits: a FIFO nobody reads is a printer that is not ready,
        // and a write it cannot take at once fails the list.
        const int fd = ::open(options_.printerFile.c_str(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd >= 0) {
            printerFile_ = fdopen(fd, "ab");
            // Only a successful fdopen hands the descriptor to the stream; otherwise it must be
            // closed here.
            if (printerFile_ == nullptr) ::close(fd);
        }
    }
    return printerFile_ != nullptr;
}

bool MemoryConsole::printerWrite(std::string_view bytes) {
    if (!printerWanted()) return false;
    if (options_.printerFailAfter >= 0) {
        // With a limit of 10 and 8 bytes taken, room is 2: a write of 5 takes 2 bytes and fails,
        // and the count stands at 10.
        const long room = options_.printerFailAfter - printerTaken_;
        if (static_cast<long>(bytes.size()) > room) {
            // A device that fails mid-list takes what fitted.
            bytes = bytes.substr(0, static_cast<std::size_t>(std::max(room, 0L)));
            printed_.append(bytes);
            printerTaken_ += static_cast<long>(bytes.size());
            return false;
        }
    }
    printerTaken_ += static_cast<long>(bytes.size());
    if (options_.printerFile.empty()) {
        printed_.append(bytes);
        return true;
    }
    if (printerFile_ == nullptr) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), printerFile_) == bytes.size();
}

bool MemoryConsole::printerEnd() {
    // Without an open file only the in-memory printer ends well; a named file that would not open
    // gives false.
    if (printerFile_ == nullptr) return printerWanted() && options_.printerFile.empty();
    // fclose writes out what is still buffered, so a device that refuses the last bytes may show
    // it only here.
    const bool ok = std::fclose(printerFile_) == 0;
    printerFile_ = nullptr;
    return ok;
}

std::string MemoryConsole::readSystemDate() { return options_.today; }

// Only the reading wraps at midnight: a clock_ of 86410 reads as 10.
double MemoryConsole::readClockSeconds() { return std::fmod(clock_, SecondsPerDay); }

void MemoryConsole::bell() { ++bells_; }
void MemoryConsole::tone() { ++tones_; }

std::string MemoryConsole::rowText(int row) const {
    std::string out;
    if (row < 1 || row > ScreenRows) return out;
    const Page& page = screen().page(screen().visiblePage());
    for (int column = 0; column < ScreenColumns; ++column)
        appendUtf8(out, Cp437ToUnicode[page[(row - 1) * ScreenColumns + column].glyph]);
    return out;
}

std::string MemoryConsole::dump(bool withAttributes) const {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = "-- screen --\n";
    for (int row = 1; row <= ScreenRows; ++row) {
        out += rowText(row);
        out += '\n';
    }
    if (withAttributes) {
        const Page& page = screen().page(screen().visiblePage());
        for (int row = 0; row < ScreenRows; ++row) {
            for (int column = 0; column < ScreenColumns; ++column) {
                const std::uint8_t attr = page[row * ScreenColumns + column].attr;
                out += Hex[attr >> 4];
                out += Hex[attr & 0x0F];
            }
            out += '\n';
        }
    }
    return out;
}

void MemoryConsole::endProgram(int status, const std::vector<std::string>& messageLines) {
    // std::exit runs no destructors of local objects, so the printer file is closed here. The
    // handle is cleared because a console with static lifetime is still destroyed during exit.
    if (printerFile_ != nullptr) {
        std::fclose(printerFile_);
        printerFile_ = nullptr;
    }
    if (onSnap) onSnap(dump(options_.dumpAttributes));
    for (const std::string& line : messageLines) {
        if (onMessage)
            onMessage(line);
        else
            std::cout << cp437ToUtf8(line) << '\n';
    }
    std::cout.flush();
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace tavorin
