#include "screens/conversion_menu.h"

#include "console/screen_layout.h"
#include "screens/information.h"
#include "screens/windows.h"

namespace tavorin {

void removeCalendarPanels(Console& console) {
    popPage(console);
    popPage(console);
}

NextRun runConversionMenu(RunState& state) {
    ConversionItem chosen{};
    for (;;) {
        chosen = chooseFrom(state.console, state.windows, ConversionMenu, chosen);
        switch (chosen) {
            case ConversionItem::ToMainMenu: return {};
            case ConversionItem::Information:
                showInformation(state.console, state.windows, InfoTopic::Conversion);
                break;
            case ConversionItem::NextYear: return {false, +1};
            case ConversionItem::LastYear: return {false, -1};
            case ConversionItem::AnotherDate:
            default: return {false, 0};   // and Esc
        }
    }
}

}  // namespace tavorin
