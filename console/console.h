#pragma once
// The platform services every other part of the program uses. Nothing else
// reaches the terminal, keyboard, mouse, printer or clock.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace tavorin {

// A character code, or 256 x scan code for an extended key; 0 for none.
using KeyCode = std::uint16_t;

namespace Key {
inline constexpr KeyCode None = 0;
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode CtrlY = 25;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode Up = 256 * 72;
inline constexpr KeyCode Down = 256 * 80;
inline constexpr KeyCode Left = 256 * 75;
inline constexpr KeyCode Right = 256 * 77;
inline constexpr KeyCode Home = 256 * 71;
inline constexpr KeyCode End = 256 * 79;
inline constexpr KeyCode PgUp = 256 * 73;
inline constexpr KeyCode PgDn = 256 * 81;
inline constexpr KeyCode Ins = 256 * 82;
inline constexpr KeyCode Del = 256 * 83;
inline constexpr KeyCode F1 = 256 * 59;   // F1..F10 are scan codes 59..68
inline constexpr KeyCode F11 = 256 * 133;
inline constexpr KeyCode F12 = 256 * 134;
// Function key n, 1 to 12.
constexpr KeyCode F(int n) {
    if (n == 11) return F11;
    if (n == 12) return F12;
    return static_cast<KeyCode>(F1 + (n - 1) * 256);
}
}  // namespace Key

// The printer status bytes a console reports (see printerStatus).
inline constexpr std::uint8_t PrinterReadyStatus = 0x90;    // not busy, selected
inline constexpr std::uint8_t PrinterAbsentStatus = 0x00;   // not selected

struct MouseMotion {
    int dx = 0;   // positive = right
    int dy = 0;   // positive = down
};

// The mouse driver's motion counts for one text cell, and where they stop
// growing, however far the pointer is said to go.
inline constexpr int CountsPerColumn = 8;
inline constexpr int CountsPerRow = 18;
inline constexpr int MotionLimit = 1 << 20;

constexpr int addMotionCounts(int counts, long more) {
    const long sum = counts + more;
    return static_cast<int>(sum < -MotionLimit ? -MotionLimit : sum > MotionLimit ? MotionLimit : sum);
}

inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;

// What ended the run from outside the program's own flow.
enum class AbortCause {
    UserAbort,   // Ctrl+C, SIGINT
    Terminate,   // SIGTERM, SIGQUIT
    HangUp,      // SIGHUP, terminal gone, end of input
};

class Console;
// Runs from the next console call after the cause arrived; never returns.
using AbortHandler = void (*)(Console&, AbortCause);

class Console {
public:
    virtual ~Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }

    // Keyboard. pollKey returns at once with pending input; with none it
    // waits until something happens (a key, the mouse, a resize, a signal)
    // and returns Key::None when that was not a key. pollKeyWithin waits at
    // most that many seconds; 0 only looks.
    KeyCode pollKey() { return pollKeyWithin(NoTimeLimit); }
    virtual KeyCode pollKeyWithin(double seconds) = 0;
    static constexpr double NoTimeLimit = 1e300;
    // Waits for a key and drops it.
    void waitKey();

    // Mouse driver: -1 when one answers, else 0.
    virtual int mouseReset() = 0;
    // LeftButton / RightButton bits; a left press is reported at least once.
    virtual int mouseButtons() = 0;
    // A new screen reads the buttons: presses from before it are forgotten,
    // a button still held down still counts.
    virtual void mouseForgetClicks() = 0;
    // Motion counts since the previous call.
    virtual MouseMotion mouseMotion() = 0;

    // Printer 0: the PC status byte (bit 4 selected, bit 3 I/O error,
    // bit 5 out of paper). A list is printed between printerBegin and
    // printerEnd; a write that fails ends the list (returns false).
    virtual std::uint8_t printerStatus() = 0;
    virtual bool printerBegin() = 0;
    virtual bool printerWrite(std::string_view bytes) = 0;
    virtual bool printerEnd() = 0;

    // Clock: "mm-dd-yyyy" and seconds since midnight, local time.
    virtual std::string readSystemDate() = 0;
    virtual double readClockSeconds() = 0;

    // Sound.
    virtual void bell() = 0;
    virtual void tone() = 0;

    // The abort handler the application installs; until then an abort ends
    // the program with its exit status and no message.
    void armAbort(AbortHandler handler) { abortHandler_ = handler; }
    AbortHandler abortHandler() const { return abortHandler_; }

    // Restores the terminal, writes the message lines where the user can
    // read them, and ends the process with the status.
    [[noreturn]] virtual void endProgram(int status,
                                         const std::vector<std::string>& messageLines) = 0;

protected:
    explicit Console(bool monochrome) : screen_(monochrome) {}
    // Consoles call this when an abort cause is pending.
    [[noreturn]] void runAbort(AbortCause cause);

private:
    TextScreen screen_;
    AbortHandler abortHandler_ = nullptr;
};

// Exit statuses of the ways out.
inline constexpr int ExitQuit = 0;
inline constexpr int ExitScreenError = 1;
inline constexpr int ExitHangUp = 129;
inline constexpr int ExitUserAbort = 130;
inline constexpr int ExitTerminate = 143;

}  // namespace tavorin
