#pragma once
// What the two conversion screens share: the reading of one typed field and
// the menu over their result.

#include <cstddef>
#include <string_view>

#include "engine/number_text.h"
#include "screens/run_state.h"
#include "screens/screens.h"

namespace tavorin {

// A slot of a typed date with its leading blanks removed and cut to width,
// read as a number. Out of 16-bit range comes back as !inRange.
NumberReading readSlot(std::string_view slot, std::size_t width);

// The menu over the two calendar panels, until a choice that leaves it:
// "Information" opens its page over the screen and the menu comes back. Esc
// counts as "Another date". The panels are still up on return.
NextRun runConversionMenu(RunState& state);

// The result's two calendar panels, opened by the screen, go again.
void removeCalendarPanels(Console& console);

}  // namespace tavorin
