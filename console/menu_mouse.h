#pragma once
// The mouse as the menus and the selection bar read it: the highlight moves
// one row a pass for each CountsPerRow vertical counts, and motion past a
// row carries into the next passes, so the highlight ends on the row the
// pointer moved to however fast it went.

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

}  // namespace tavorin
