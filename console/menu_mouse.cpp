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

namespace {

// Row number of a key in the letters, 0 when it is none of them.
int letterPosition(std::string_view letters, KeyCode key) {
    if (key == 0 || key > 255) return 0;
    const auto at = letters.find(static_cast<char>(key));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

int chooseRow(Console& console, const RowChoice& choice, const RowPainter& paint) {
    const int n = choice.count;
    int row = (choice.first >= 1 && choice.first <= n) ? choice.first : 1;
    paint(row, true);
    int painted = row;
    // The choice starts afresh: an arrow typed ahead must not return the row
    // the chooser was started on.
    int chosen = 0;
    MenuMouse mouse(console);

    while (chosen == 0) {
        row = mouse.follow(row, n);

        KeyCode k = mouse.pollKey();
        if (k >= 'a' && k <= 'z') k = static_cast<KeyCode>(k - 32);
        if (k == Key::Up) {
            if (row > 1) --row;
        } else if (k == Key::Down) {
            if (row < n) ++row;
        } else if (k == Key::Enter) {
            chosen = row;
        } else if (k == Key::Esc) {
            chosen = RowEscaped;
        } else {
            chosen = letterPosition(choice.letters, k);
            if (chosen != 0) row = chosen;
        }

        if (mouse.leftPressed()) chosen = row;

        if (painted != row) {
            paint(painted, false);
            paint(row, true);
            painted = row;
        }
    }
    return chosen;
}

}  // namespace tavorin
