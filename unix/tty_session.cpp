/*
 * Keeps the shell's terminal modes from save() and switches standard input between them and the
 * program's own; without a successful save() both switches do nothing.
 */
#include "unix/tty_session.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tavorin {

bool TtySession::save() {
    saved_ = tcgetattr(STDIN_FILENO, &shell_) == 0;
    return saved_;
}

void TtySession::programModes() const {
    if (!saved_) return;
    termios t = shell_;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    t.c_lflag |= ISIG;
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP);
    t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

void TtySession::shellModes() const {
    if (saved_) tcsetattr(STDIN_FILENO, TCSANOW, &shell_);
}

TerminalSize TtySession::size(TerminalSize entry) {
    winsize w{};
    // A size of 0 rows or columns means the system does not know it, so the caller's `entry`
    // stands.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0)
        return {w.ws_row, w.ws_col};
    return entry;
}

}  // namespace tavorin
