#pragma once
// The terminal's line modes while the program holds it: the shell's saved,
// the program's set over them, and the shell's put back; the size the
// terminal reports.

#include <termios.h>

namespace tavorin {

struct TerminalSize {
    int rows = 0;
    int columns = 0;
};

class TtySession {
public:
    // The shell's modes, kept to put back; false where there are none.
    bool save();
    // No line editing and no echo, CR kept as CR, flow control and the
    // literal-next key off (Ctrl+S, Ctrl+Q and Ctrl+V reach the program),
    // signals kept, 8-bit bytes whole, and output sent as it is.
    void programModes() const;
    // The shell's again, at once, not after the output drains: a terminal
    // that reads nothing would hold the program there. Output is translated
    // as it is written, so what waits to go out is sent as it was meant.
    void shellModes() const;

    const termios& saved() const { return shell_; }
    bool haveSaved() const { return saved_; }

    // The size the terminal reports; the entry's (given) where it reports none.
    static TerminalSize size(TerminalSize entry);

private:
    termios shell_{};
    bool saved_ = false;
};

}  // namespace tavorin
