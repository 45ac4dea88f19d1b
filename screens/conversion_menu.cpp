/*
 * Pops one page per calendar panel, so both must be open.
 */
#include "screens/conversion_menu.h"

#include "console/screen_layout.h"

namespace tavorin {

void removeCalendarPanels(Console& console) {
    popPage(console);
    popPage(console);
}

}  // namespace tavorin
