#pragma once
// What the terminal is sent: a descriptor of the program's own that never
// blocks, the page the terminal shows now, the screen writer over it, the
// cursor, and the terminal's static variables. A terminal that reads nothing
// holds no signal: writes wait on the signal pipe as reads do.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "unix/screen_writer.h"
#include "unix/terminal_profile.h"
#include "unix/terminfo.h"

namespace tavorin {

class TerminalOutput {
public:
    // The profile outlives the output; the output stays where it is made.
    explicit TerminalOutput(const TerminalProfile& profile);
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // A descriptor of the program's own on the terminal, where it can be
    // opened again; standard output where not.
    void open();
    int descriptor() const { return out_; }

    // Everything, in as few writes as the terminal takes it in.
    void write(std::string_view bytes);
    void bell();

    // The terminal's size of the moment: where the page goes, or the notice
    // that it is too small; everything is drawn again.
    void layOut(int rows, int columns);
    bool tooSmall() const { return tooSmall_; }
    // The visible page, the cursor and its shape, where they changed.
    void render(const TextScreen& screen);
    // Another program may have used the terminal: assume nothing.
    void forget();

    std::string enter() const { return enterBytes(profile_); }
    // Out of the program's screen, to the last row of the moment.
    std::string leave() { return leaveBytes(profile_, statics_, std::max(rows_ - 1, 0)); }
    // The same for the signal handlers, made up front: no size known.
    std::string leaveWithoutMove() { return leaveBytes(profile_, statics_, -1); }

private:
    bool waitForRoom();
    std::string clearBytes();
    std::string cursorShapeBytes(const TextScreen& screen);

    const TerminalProfile& profile_;
    ControlStatics statics_;   // the entry's %PA-%PZ, kept between its strings
    std::unique_ptr<ScreenWriter> writer_;
    int out_;
    bool nonBlocking_ = false;
    bool givenUp_ = false;     // ending, and the terminal took nothing

    Page shown_{};
    bool repaintAll_ = true;
    std::uint64_t renderedRevision_ = ~0ull;
    bool tooSmall_ = false;
    int rows_ = 0;
    int columns_ = 0;
    int top_ = 0;
    int left_ = 0;
    int cursorVisibility_ = -1;
    CursorShape cursorShape_{-1, -1};
};

}  // namespace tavorin
