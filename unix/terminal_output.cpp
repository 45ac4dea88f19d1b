#include "unix/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "unix/terminal_signals.h"

namespace tavorin {

namespace {

// Once the program is ending on a signal, how long a write waits for a
// terminal that takes nothing; and how much goes at a time to one whose
// descriptor blocks.
constexpr int EndingWaitMillis = 400;
constexpr std::size_t BlockingChunk = 256;

constexpr const char* TooSmallNotice = "Please make the terminal at least 80 x 25.";

// Text broken at its blanks into lines of at most `width` columns; a word
// longer than a line is cut to it.
std::vector<std::string> wrappedWords(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    const auto most = static_cast<std::size_t>(width);
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, std::min(end - at, most));
        if (!line.empty() && line.size() + 1 + word.size() > most) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

TerminalOutput::TerminalOutput(const TerminalProfile& profile)
    : profile_(profile),
      writer_(std::make_unique<ScreenWriter>(writerCodes(profile, statics_), profile.caps)),
      out_(STDOUT_FILENO) {}

// The shell's descriptor is shared and must stay as it is.
void TerminalOutput::open() {
    out_ = STDOUT_FILENO;
    nonBlocking_ = false;
    char name[256];
    if (ttyname_r(STDOUT_FILENO, name, sizeof name) != 0) return;
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat mine {};
    struct stat theirs {};
    if (fstat(fd, &mine) == 0 && fstat(STDOUT_FILENO, &theirs) == 0 && S_ISCHR(mine.st_mode) &&
        mine.st_rdev == theirs.st_rdev) {
        out_ = fd;
        nonBlocking_ = true;
        return;
    }
    ::close(fd);
}

// Until there is room for more output. The wait gives way to a signal that
// ends the program, and once one has come the terminal gets a moment, then
// nothing more waits for it. False when the rest of the output is given up.
bool TerminalOutput::waitForRoom() {
    if (givenUp_) return false;
    if (abortSignalCame()) {
        pollfd p{out_, POLLOUT, 0};
        givenUp_ = poll(&p, 1, EndingWaitMillis) <= 0;
        return !givenUp_;
    }
    pollfd p[2] = {{out_, POLLOUT, 0}, {signalWakeDescriptor(), POLLIN, 0}};
    if (poll(p, 2, -1) < 0 && errno != EINTR) return false;
    // The flags stay for the next look at what came.
    if ((p[1].revents & POLLIN) != 0) drainSignalWake();
    return !abortSignalCame() || waitForRoom();
}

void TerminalOutput::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A descriptor that blocks is written only when it has room, a
        // little at a time.
        if (!nonBlocking_ && !waitForRoom()) return;
        const std::size_t most = nonBlocking_ ? bytes.size() - done
                                              : std::min(bytes.size() - done, BlockingChunk);
        const ssize_t n = ::write(out_, bytes.data() + done, most);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitForRoom()) return;
        } else if (n < 0 && errno == EINTR) {
            if (abortSignalCame() && !waitForRoom()) return;
        } else {
            return;   // the terminal is gone; the input side notices
        }
    }
}

void TerminalOutput::bell() {
    write(profile_.has(TermString::Bell) ? profile_.control(TermString::Bell)
                                         : profile_.control(TermString::Flash));
}

void TerminalOutput::layOut(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    tooSmall_ = rows < ScreenRows || columns < ScreenColumns;
    top_ = tooSmall_ ? 0 : (rows - ScreenRows) / 2;
    left_ = tooSmall_ ? 0 : (columns - ScreenColumns) / 2;
    repaintAll_ = true;
}

void TerminalOutput::forget() {
    writer_->forget();
    cursorShape_ = {-1, -1};
    cursorVisibility_ = -1;
    repaintAll_ = true;
}

// The cursor's shape, where the terminal can set it and it changed.
std::string TerminalOutput::cursorShapeBytes(const TextScreen& screen) {
    std::string out;
    if (screen.cursorShape() != cursorShape_ && profile_.cursorStyle) {
        // Blinking underline for the low bar, blinking block otherwise.
        const int style = screen.cursorShape().firstLine >= 5 ? 3 : 1;
        out = expandControl(*profile_.cursorStyle, {style}, statics_);
    }
    cursorShape_ = screen.cursorShape();
    return out;
}

// Blank in the terminal's own colours, the cells outside the page included,
// and the line-drawing set off, as the writer then assumes.
std::string TerminalOutput::clearBytes() {
    writer_->forget();
    return plainBytes(profile_) + profile_.control(TermString::LineDrawingOff) +
           profile_.control(TermString::ClearScreen);
}

void TerminalOutput::render(const TextScreen& screen) {
    if (tooSmall_) {
        if (repaintAll_) {
            std::string bytes = clearBytes();
            bytes += profile_.control(TermString::CursorInvisible);
            cursorVisibility_ = 0;
            int row = 0;
            for (const std::string& line : wrappedWords(TooSmallNotice, columns_)) {
                if (row >= rows_) break;
                bytes += controlWith(profile_, statics_, TermString::CursorAddress, row++, 0);
                bytes += line;
            }
            repaintAll_ = false;
            write(bytes);
        }
        return;
    }
    if (!repaintAll_ && screen.revision() == renderedRevision_) return;
    const bool all = repaintAll_;
    std::string bytes;
    if (all) bytes = clearBytes();
    // A cursor that is to go away goes before the drawing; one that is to
    // show comes once it is in its place.
    const int visibility = screen.cursorVisible() ? 1 : 0;
    const bool visibilityChanged = visibility != cursorVisibility_ || all;
    if (visibilityChanged && visibility == 0) bytes += profile_.control(TermString::CursorInvisible);
    const Page& page = screen.page(screen.visiblePage());
    bytes += writer_->update(page, shown_, all, top_, left_, rows_, columns_);
    // A hidden cursor stays where the drawing left it; one the terminal
    // cannot hide goes where the page has it, at the field or the menu.
    if (visibility == 1 || !profile_.has(TermString::CursorInvisible)) {
        bytes += writer_->placeCursor(screen.cursorRow(), screen.cursorColumn(), top_, left_);
        if (visibilityChanged && visibility == 1) bytes += profile_.control(TermString::CursorNormal);
    }
    cursorVisibility_ = visibility;
    bytes += cursorShapeBytes(screen);
    repaintAll_ = false;
    renderedRevision_ = screen.revision();
    write(bytes);
}

}  // namespace tavorin
