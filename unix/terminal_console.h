#pragma once
// The console on a real terminal, driven by its terminfo description: the
// terminal's profile, what it is sent, what it sends and the tty session,
// put together. Only the visible page is shown, only the cells that
// changed, and only when the program waits for input.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "unix/printer.h"
#include "unix/terminal_input.h"
#include "unix/terminal_output.h"
#include "unix/terminal_profile.h"
#include "unix/tty_session.h"

namespace tavorin {

class TerminalConsole;

struct TerminalStart {
    std::unique_ptr<TerminalConsole> console;   // null when the terminal is unusable
    std::string error;                          // then: which reason, one line
};

class TerminalConsole : public Console {
public:
    // Takes over the terminal. Fails when standard input or output is not a
    // terminal, when the terminal cannot start, or when it is smaller than
    // 80 x 25; the terminal is left as it was.
    static TerminalStart start();
    ~TerminalConsole() override;

    KeyCode pollKeyWithin(double seconds) override;
    int mouseReset() override;
    int mouseButtons() override;
    void mouseForgetClicks() override;
    MouseMotion mouseMotion() override;
    std::uint8_t printerStatus() override;
    bool printerBegin() override;
    bool printerWrite(std::string_view bytes) override;
    bool printerEnd() override;
    std::string readSystemDate() override;
    double readClockSeconds() override;
    void bell() override;
    void tone() override;
    [[noreturn]] void endProgram(int status,
                                 const std::vector<std::string>& messageLines) override;

    // Brings the terminal up to date now, as a poll would.
    void present();

private:
    TerminalConsole(TerminalProfile profile, const TtySession& session);
    void checkPending();
    bool waitForInput(std::int64_t untilMillis);
    void ringIfDropped();
    void resizeToTerminal();
    void resume();
    void suspend();
    // Puts the terminal back the way the shell had it. Safe to call twice.
    void restore();
    static void restoreAtExit();

    TerminalProfile profile_;
    TerminalOutput output_;
    TerminalInput input_;
    TtySession session_;
    Printer printer_;
    bool active_ = false;
};

}  // namespace tavorin
