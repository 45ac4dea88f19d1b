#pragma once

#include "console/console.h"
#include "console/popup.h"

namespace tavorin {

// Which help page: 1 main menu, 2 yahrzeit, 3 observances and month
// relationships, 4 the conversion screens.
using InfoTopic = int;

// The topic's paragraphs in the information window over the screen, until a
// key; then the screen beneath comes back unchanged.
void showInformation(Console& console, PopupWindows& windows, InfoTopic topic);

}  // namespace tavorin
