#pragma once
// What every feature screen shares: passes over the main frame, each asking,
// showing its result or list, and ending in the screen's menu, whose common
// rows ("Main Menu", "Another date", "Information", "Print dates", "Next
// year", "Last year") act the same on every screen.

#include <functional>
#include <span>
#include <string_view>

#include "console/report.h"
#include "screens/information.h"
#include "screens/menus.h"
#include "screens/run_state.h"
#include "screens/screens.h"

namespace tavorin {

struct ScreenMenu {
    PopupId window;
    std::span<const ScreenMenuRow> rows;
    InfoTopic topic;                              // for "Information"
    ScreenAction onEscape = ScreenAction::ToMainMenu;
    bool opensOnFirstRow = false;   // on every pass, not on the row chosen last
};

// What only the screen knows how to do for its menu.
struct ScreenWork {
    ListRoutine print;                        // "Print dates"
    std::function<void()> showMonthCalendar;  // "Show month calendar"
};

// The any-key prompt under what the screen shows, then the menu until a row
// that leaves it; "Information", "Print dates" and "Show month calendar"
// come back to the menu.
NextRun runScreenMenu(RunState& state, const ScreenMenu& menu, const ScreenWork& work = {});

// The title, then a pass, until a pass leaves the screen; the main frame is
// drawn again before each further pass.
void runScreenPasses(RunState& state, std::string_view title,
                     const std::function<NextRun()>& pass);

}  // namespace tavorin
