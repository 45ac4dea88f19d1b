/*
 * Writes a list to the screen or the printer through one channel, so that the code making the list
 * need not know which it is. A list opens a channel, writes text, numbers and lines, and closes
 * it. Text passes through emit, which keeps the column that tabTo relies on and turns a refused
 * printer write into a lasting failure. That failure comes out of closeChannel, and printList
 * answers it with an error box.
 */
#include "console/report.h"

#include <cstdio>

#include "console/screen_layout.h"

namespace tavorin {

// ---- Channel ----

namespace {

void emit(ReportChannel& ch, std::string_view bytes) {
    if (!ch.open || ch.failed || bytes.empty()) return;
    if (ch.target == PrinterTarget) {
        if (!ch.console->printerWrite(bytes)) {
            ch.failed = true;
            return;
        }
    } else {
        ch.console->screen().write(bytes);
    }
    for (char c : bytes) {
        // Without the cast, codes above 127 would be negative where char is signed, and would not
        // be counted.
        const auto code = static_cast<unsigned char>(c);
        if (code == '\r') {
            ch.column = 1;
        } else if (code >= 32) {
            ++ch.column;
        }
    }
}

}  // namespace

// A printer that did not start leaves the channel open but failed: writes do nothing, and
// closeChannel returns false without calling printerEnd.
ReportChannel openChannel(Console& console, ReportTarget target) {
    ReportChannel ch;
    ch.console = &console;
    ch.target = target;
    ch.open = true;
    if (target == PrinterTarget) {
        ch.printerStarted = console.printerBegin();
        ch.failed = !ch.printerStarted;
    }
    return ch;
}

void writeText(ReportChannel& channel, std::string_view text) { emit(channel, text); }

void writeNumber(ReportChannel& channel, long n) {
    std::string text = n < 0 ? "-" : " ";
    // Subtracting in unsigned arithmetic also works for the lowest long, whose negation would
    // overflow. For -42 it gives 42, and the text is "-42 ".
    const unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n)
                                          : static_cast<unsigned long>(n);
    text += std::to_string(magnitude);
    text += ' ';
    emit(channel, text);
}

// From column 12 with n = 5 the line is ended, the column is 1 again and four blanks follow.
void tabTo(ReportChannel& channel, int n) {
    if (n < 1) n = 1;
    if (channel.column > n) endLine(channel);
    if (channel.column < n) emit(channel, std::string(static_cast<std::size_t>(n - channel.column), ' '));
}

void endLine(ReportChannel& channel) {
    if (!channel.open || channel.failed) return;
    if (channel.target == PrinterTarget) {
        emit(channel, "\r\n");
    } else {
        channel.console->screen().lineEnd();
        // lineEnd bypasses emit, so the column is reset by hand.
        channel.column = 1;
    }
}

void lineFeed(ReportChannel& channel) {
    if (channel.target == PrinterTarget) emit(channel, "\n");
}

void formFeed(ReportChannel& channel) {
    if (channel.target == PrinterTarget) emit(channel, "\f");
}

void writeTemplateLine(ReportChannel& channel, std::string_view templateText,
                       std::span<const TemplateItem> items) {
    emit(channel, formatTemplate(templateText, items));
    endLine(channel);
}

void centreLine(ReportChannel& channel, std::string_view text) {
    // A text of 20 characters starts in column 30; one of 80 or more gives 0 or less, which tabTo
    // raises to 1.
    tabTo(channel, (80 - static_cast<int>(text.size())) / 2);
    emit(channel, text);
    // On paper this LF and the CR LF after it leave one empty line below the text.
    lineFeed(channel);
    endLine(channel);
}

bool closeChannel(ReportChannel& channel) {
    if (!channel.open) return !channel.failed;
    channel.open = false;
    if (channel.printerStarted) {
        // The printer is released even after a failed write.
        const bool ended = channel.console->printerEnd();
        if (!ended) channel.failed = true;
    }
    return !channel.failed;
}

// A status of 0x90 masked with 0x38 leaves 0x10 and is ready; 0x18 keeps the 0x08 bit and is not.
bool printerReady(Console& console) { return printerReady(console.printerStatus()); }

bool printList(Console& console, PopupWindows& windows, PopupId notReady,
               const ListRoutine& routine) {
    // A printer that fails once the list has started is not ready either:
    // the list is not shown as printed.
    if (!printerReady(console) || !routine(PrinterTarget)) {
        openPopup(console, windows, notReady);
        popPage(console);
        return false;
    }
    return true;
}

}  // namespace tavorin
