#pragma once
// The channel through which a list goes to the screen or the printer; the
// line templates (words/line_template.h) lay out every list line, the same
// for both targets.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/popup.h"
#include "words/line_template.h"

namespace tavorin {

// ---- Report channel ----

enum class ReportTarget { ScreenTarget, PrinterTarget };
inline constexpr ReportTarget ScreenTarget = ReportTarget::ScreenTarget;
inline constexpr ReportTarget PrinterTarget = ReportTarget::PrinterTarget;

// Lives for one list. The column is 1 at the start; every character of code
// 32 or more adds one, a carriage return sets it back to 1, line and form
// feeds leave it. A printer write that fails marks the channel failed, and
// from then on nothing more is written.
struct ReportChannel {
    Console* console = nullptr;
    ReportTarget target = ScreenTarget;
    int column = 1;
    bool open = false;
    bool failed = false;
    bool printerStarted = false;
};

// On the printer this starts the list; a printer that cannot start gives a
// failed channel.
ReportChannel openChannel(Console& console, ReportTarget target);
// The characters as they are, no line end. On the screen at the cursor in
// the current colours.
void writeText(ReportChannel& channel, std::string_view text);
// Sign position (blank or "-"), the digits, one blank: 5750 is " 5750 ".
void writeNumber(ReportChannel& channel, long n);
// Blanks up to column n, after a line end if the column is already past it.
void tabTo(ReportChannel& channel, int n);
// Printer: CR LF. Screen: the cursor to column 1 of the next row.
void endLine(ReportChannel& channel);
// A bare LF, and a form feed; both reach the printer only.
void lineFeed(ReportChannel& channel);
void formFeed(ReportChannel& channel);
void writeTemplateLine(ReportChannel& channel, std::string_view templateText,
                       std::span<const TemplateItem> items);
inline void writeTemplateLine(ReportChannel& channel, std::string_view templateText,
                              std::initializer_list<TemplateItem> items) {
    writeTemplateLine(channel, templateText, std::span(items.begin(), items.size()));
}
// A printed header line centred on 80 columns, then LF and a line end.
void centreLine(ReportChannel& channel, std::string_view text);
// Ends the list; true when every byte of it reached its target.
bool closeChannel(ReportChannel& channel);

// Selected, no I/O error, paper in; busy and time-out do not count.
constexpr bool printerReady(std::uint8_t status) { return ((status & 0x38) ^ 0x10) == 0; }
bool printerReady(Console& console);

// A list screen's own routine that writes its list for a target: for the
// printer it opens the printing notice, opens the channel, writes header and
// lines, ends with formFeed, closes the channel and pops the notice. It
// returns what closeChannel returned.
using ListRoutine = std::function<bool(ReportTarget)>;

// The "Print dates" sequence. A printer that is not ready gets the
// application's error box notReady, a key and popPage, and nothing is
// written. Otherwise the routine runs for PrinterTarget; the notice and the
// channel are the routine's, so that the same routine serves both targets
// and the notice is opened once. A list the printer did not take whole
// (a failed write, the spooler refusing it) gets the same error box after
// the notice is gone. Returns whether the whole list was printed.
bool printList(Console& console, PopupWindows& windows, PopupId notReady,
               const ListRoutine& routine);

}  // namespace tavorin
