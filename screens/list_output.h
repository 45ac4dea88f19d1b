#pragma once
// What the three list screens share in writing their lists: the frame
// around a printed page, and the "Print dates" choice.

#include <functional>

#include "console/report.h"
#include "screens/run_state.h"

namespace tavorin {

// Writes a list's header and lines on the channel it is given.
using ListBody = std::function<void(ReportChannel&)>;

// Runs body on a channel to the target. For the printer the printing notice
// is up meanwhile and the page ends with a form feed; the notice comes down
// after the channel is closed. Returns what closeChannel returned.
bool writeList(RunState& state, ReportTarget target, const ListBody& body);

// "Print dates": the routine for the printer, or the box saying the printer
// is not ready. Returns whether the whole list was printed.
bool printDates(RunState& state, const ListRoutine& routine);

}  // namespace tavorin
