#pragma once
// What the two conversion screens share: the menu over their result.

#include "screens/feature_screen.h"
#include "screens/windows.h"

namespace tavorin {

// The menu over the two calendar panels. Esc counts as "Another date". The
// panels are still up when it returns.
inline constexpr ScreenMenu ConversionScreenMenu{ConversionMenu, ConversionMenuRows,
                                                 InfoTopic::Conversion, ScreenAction::AnotherDate};

// The result's two calendar panels, opened by the screen, go again.
void removeCalendarPanels(Console& console);

}  // namespace tavorin
