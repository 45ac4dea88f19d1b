#pragma once
// What the two conversion screens share: the menu over their result.

#include "screens/run_state.h"
#include "screens/screens.h"

namespace tavorin {

// The menu over the two calendar panels, until a choice that leaves it:
// "Information" opens its page over the screen and the menu comes back. Esc
// counts as "Another date". The panels are still up on return.
NextRun runConversionMenu(RunState& state);

// The result's two calendar panels, opened by the screen, go again.
void removeCalendarPanels(Console& console);

}  // namespace tavorin
