#pragma once
// What the main menu opens. Each feature screen draws over the main frame on
// page 0 and returns when the user chooses "Main Menu".

#include <string>
#include <string_view>

#include "screens/field_prompt.h"
#include "screens/run_state.h"

namespace tavorin {

// What a screen's menu asks for: leave the screen, or run it again d years
// on (d = 0 for "Another date", 1 or -1).
struct NextRun {
    bool leave = true;
    int step = 0;
};

void runCommonToHebrew(RunState& state);
void runHebrewToCommon(RunState& state);
void runYahrzeit(RunState& state);
void runObservancesScreen(RunState& state);
// Starts from the year of the current common date.
void runMonthRelationships(RunState& state);
// The information page about the program, over the main menu.
void runProgramInformation(RunState& state);
// The closing screen; the run ends there.
[[noreturn]] void runClosingScreen(RunState& state);

// Asks with the prompt, offering the current common date, until a real
// date of 1900-2200 is typed; it is left in state.currentCommonDate.
void askCommonDate(RunState& state, const FieldPrompt& ask);

}  // namespace tavorin
