/*
 * Folds each pointer report into running totals and button flags, which takeMotion and takeButtons
 * read out later, so several reports between two reads add up.
 */
#include "unix/mouse_tracker.h"

#include <algorithm>

namespace tavorin {

void MouseTracker::take(const MouseReport& r) {
    const bool placed = r.x > 0 && r.y > 0;
    // The first placed report only sets the position, having no earlier cell to measure from;
    // after that, column 10 to 13 adds 3 * CountsPerColumn.
    if (placed && pointerX_ > 0) {
        motion_.dx = addMotionCounts(motion_.dx, long{r.x - pointerX_} * CountsPerColumn);
        motion_.dy = addMotionCounts(motion_.dy, long{r.y - pointerY_} * CountsPerRow);
    }
    if (placed) {
        pointerX_ = r.x;
        pointerY_ = r.y;
    }
    using Action = MouseReport::Action;
    switch (r.action) {
        case Action::Move: break;
        case Action::Press:
            if (r.button == 1) leftDown_ = leftLatched_ = true;
            if (r.button == 3) rightDown_ = true;
            break;
        case Action::Release:
            // The X10 form does not say which button went up.
            if (r.button == 1 || r.button == 0) leftDown_ = false;
            if (r.button == 3 || r.button == 0) rightDown_ = false;
            break;
        // A wheel step counts as one row of vertical motion, on top of any cell change added
        // above.
        case Action::WheelUp: motion_.dy = addMotionCounts(motion_.dy, -CountsPerRow); break;
        case Action::WheelDown: motion_.dy = addMotionCounts(motion_.dy, CountsPerRow); break;
    }
}

MouseMotion MouseTracker::takeMotion() {
    const MouseMotion m = motion_;
    motion_ = {};
    return m;
}

int MouseTracker::takeButtons() {
    int buttons = (leftDown_ || leftLatched_) ? LeftButton : 0;
    if (rightDown_) buttons |= RightButton;
    leftLatched_ = false;
    return buttons;
}

// The pointer cell stays too, so the next placed report is measured from it.
void MouseTracker::reset() {
    motion_ = {};
    leftLatched_ = false;
}

}  // namespace tavorin
