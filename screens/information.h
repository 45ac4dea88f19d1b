#pragma once
// The information window's help pages, one per topic, each a few
// paragraphs wrapped to the window's width.

#include "console/console.h"
#include "console/popup.h"

namespace tavorin {

// Which help page.
enum class InfoTopic {
    AboutProgram = 1,   // from the main menu
    Yahrzeit,
    ObservancesAndRelationships,   // the observances and month relationships screens
    Conversion,                    // the two conversion screens
};

// The topic's paragraphs in the information window over the screen, until a
// key; then the screen beneath comes back unchanged.
void showInformation(Console& console, PopupWindows& windows, InfoTopic topic);

}  // namespace tavorin
