#include "console/menu_mouse.h"

#include <algorithm>

namespace tavorin {

MenuMouse::MenuMouse(Console& console) : console_(console) {
    console_.mouseMotion();
    console_.mouseForgetClicks();
}

int MenuMouse::follow(int row, int count) {
    // Far beyond any menu; keeps the sum from overflowing.
    constexpr int Limit = 1 << 20;
    counts_ = std::clamp(counts_ + console_.mouseMotion().dy, -Limit, Limit);
    if (counts_ <= -CountsPerRow) {
        if (row > 1) {
            counts_ += CountsPerRow;
            return row - 1;
        }
        counts_ = 0;
    } else if (counts_ >= CountsPerRow) {
        if (row < count) {
            counts_ -= CountsPerRow;
            return row + 1;
        }
        counts_ = 0;
    }
    return row;
}

KeyCode MenuMouse::pollKey() {
    // The first pass only looks, so that a button held as the menu opens
    // selects at once.
    const bool moving = counts_ <= -CountsPerRow || counts_ >= CountsPerRow;
    const bool look = firstPass_ || moving;
    firstPass_ = false;
    return look ? console_.pollKeyWithin(0) : console_.pollKey();
}

bool MenuMouse::leftPressed() { return (console_.mouseButtons() & LeftButton) != 0; }

}  // namespace tavorin
