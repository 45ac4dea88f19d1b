/*
 * Drives a screen's passes and the menu shown in them. The menu turns the chosen row into a
 * NextRun, which a pass can hand back; its leave flag decides whether the frame is drawn for
 * another pass. The step of +1 or -1 is left for the pass to apply.
 */
#include "screens/feature_screen.h"

#include "console/line_input.h"
#include "console/screen_layout.h"
#include "screens/list_output.h"
#include "screens/windows.h"

namespace tavorin {

NextRun runScreenMenu(RunState& state, const ScreenMenu& menu, const ScreenWork& work) {
    setColours(state.console.screen(), PromptColours);
    pressAnyKeyPrompt(state.console);
    int chosen = 0;
    for (;;) {
        // chosen outlives each round, so the menu reopens on the row last used unless
        // opensOnFirstRow asks for 0.
        chosen = chooseFrom(state.console, state.windows, menu.window,
                            menu.opensOnFirstRow ? 0 : chosen);
        const ScreenMenuRow* row = rowOf(menu.rows, chosen);
        switch (row != nullptr ? row->action : menu.onEscape) {
            case ScreenAction::ToMainMenu: return {};
            case ScreenAction::AnotherDate: return {false, 0};
            case ScreenAction::NextYear: return {false, +1};
            case ScreenAction::LastYear: return {false, -1};
            case ScreenAction::Information:
                showInformation(state.console, state.windows, menu.topic);
                break;
            case ScreenAction::PrintDates: printDates(state, work.print); break;
            // An empty function would throw here, so a menu with this row needs a ScreenWork that
            // fills it.
            case ScreenAction::ShowMonthCalendar: work.showMonthCalendar(); break;
        }
    }
}

void runScreenPasses(RunState& state, std::string_view title,
                     const std::function<NextRun()>& pass) {
    for (;;) {
        writeCentred(state.console, title, TitleRow, FrameColours, ' ');
        if (pass().leave) return;
        drawMainFrame(state.console, state.status);
    }
}

}  // namespace tavorin
