#pragma once
// The mouse driver over a terminal's pointer reports: cell moves become
// motion counts, presses and releases the buttons held, and a left press is
// kept until the buttons have been read once, so a quick click is not lost.

#include "console/console.h"
#include "unix/key_decoder.h"

namespace tavorin {

class MouseTracker {
public:
    void take(const MouseReport& report);
    // Motion counts since the previous call.
    MouseMotion takeMotion();
    // LeftButton / RightButton: held now, or a left press not yet read.
    int takeButtons();
    // A new screen: a press already released no longer counts.
    void forgetClicks() { leftLatched_ = false; }
    // The driver starts again: no motion, no clicks, buttons as held.
    void reset();

private:
    MouseMotion motion_{};
    bool leftDown_ = false;
    bool rightDown_ = false;
    bool leftLatched_ = false;
    int pointerX_ = 0;   // 0 until a report places the pointer
    int pointerY_ = 0;
};

}  // namespace tavorin
