#include "screens/conversion_menu.h"

#include "console/screen_layout.h"
#include "screens/information.h"
#include "screens/windows.h"

namespace tavorin {

NumberReading readSlot(std::string_view slot, std::size_t width) {
    const std::size_t first = slot.find_first_not_of(' ');
    if (first == std::string_view::npos) return readNumber({});
    return readNumber(slot.substr(first, width));
}

void removeCalendarPanels(Console& console) {
    popPage(console);
    popPage(console);
}

NextRun runConversionMenu(RunState& state) {
    state.windows.menuChoice() = 0;
    for (;;) {
        switch (chooseFrom<ConversionItem>(state.console, state.windows, ConversionMenu)) {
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
