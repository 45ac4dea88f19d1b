#pragma once
// The mouse as the menus and the selection bar read it: the highlight moves
// one row a pass for each CountsPerRow vertical counts, and motion past a
// row carries into the next passes, so the highlight ends on the row the
// pointer moved to however fast it went.

#include <functional>
#include <string_view>

#include "console/console.h"

namespace tavorin {

class MenuMouse {
public:
    // A new menu: motion so far and clicks made before it are dropped; a
    // button still held down still selects.
    explicit MenuMouse(Console& console);
    // The row after this pass's motion, from `row` in 1..count. Motion
    // past the first or last row is dropped.
    int follow(int row, int count);
    // The pass's key: at once on the first pass and while whole rows of
    // motion still wait, else when something happens.
    KeyCode pollKey();
    // The left button, held or clicked during this menu.
    bool leftPressed();

private:
    Console& console_;
    int counts_ = 0;
    bool firstPass_ = true;
};

// The row chooser of the menus and the selection bar: one of rows 1 to
// count marked, moved by Up, Down and the mouse, until Enter, the left button
// or Esc; a letter of `letters` (one upper-case letter per row, typed in
// either case) chooses its row at once; other keys are ignored.
struct RowChoice {
    int count = 0;
    int first = 1;               // marked at the start; row 1 when it is none of them
    std::string_view letters;    // empty: no row has a letter
};

// Paints a row marked or plain.
using RowPainter = std::function<void(int row, bool marked)>;

// chooseRow's answer for Esc.
inline constexpr int RowEscaped = -1;

// The first row is painted marked before the first poll, which shows it.
// Returns the row chosen, or RowEscaped.
int chooseRow(Console& console, const RowChoice& choice, const RowPainter& paint);

}  // namespace tavorin
