/*
 * Brackets a list routine with what its target needs and reports how the channel closed.
 */
#include "screens/list_output.h"

#include "console/screen_layout.h"
#include "screens/windows.h"

namespace tavorin {

bool writeList(RunState& state, ReportTarget target, const ListBody& body) {
    const bool printer = target == PrinterTarget;
    if (printer) openPopup(state.console, state.windows, PrintingNotice);
    ReportChannel channel = openChannel(state.console, target);
    body(channel);
    // The form feed goes through the channel, so it has to come before closeChannel.
    if (printer) formFeed(channel);
    const bool complete = closeChannel(channel);
    if (printer) popPage(state.console);
    return complete;
}

bool printDates(RunState& state, const ListRoutine& routine) {
    return printList(state.console, state.windows, PrinterNotReadyError, routine);
}

}  // namespace tavorin
