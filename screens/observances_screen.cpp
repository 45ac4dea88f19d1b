// Observances and holidays: one year, common or Hebrew, and the observances
// of the Hebrew year it stands for, one line each, on the screen or the
// printer.

#include <cstdint>
#include <string>

#include "console/line_input.h"
#include "console/popup.h"
#include "console/report.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/information.h"
#include "screens/list_text.h"
#include "screens/screen_text.h"
#include "screens/screens.h"
#include "screens/year_prompt.h"

namespace tavorin {

namespace {

constexpr int ListRow = 4, ListColumn = 2;
constexpr std::int16_t LastMonthNumber = 13;


// Returns what closeChannel returned.
bool writeObservanceList(RunState& state, std::int16_t year, ReportTarget target) {
    Console& console = state.console;
    TextScreen& screen = console.screen();
    const bool printer = target == PrinterTarget;

    if (printer) openPopup(console, state.windows, PrintingNotice);
    ReportChannel channel = openChannel(console, target);
    if (printer) {
        for (int i = 0; i < 3; ++i) lineFeed(channel);
        tabTo(channel, 14);
        writeText(channel, observancesHeading(year));
        lineFeed(channel);
        endLine(channel);
    }

    screen.setColours(Colour::Black, Colour::White);
    screen.placeCursor(ListRow, ListColumn);
    screen.showCursor(false);

    for (std::int16_t t = 1; t <= LastMonthNumber; ++t) {
        for (const ObservanceEntry& entry : observancesOfMonth(year, t)) {
            if (printer) {
                lineFeed(channel);
            } else {
                screen.placeCursor(screen.cursorRow(), ListColumn);
            }
            writeText(channel, observanceLine(entry));
            endLine(channel);
        }
    }

    if (printer) formFeed(channel);
    const bool complete = closeChannel(channel);
    if (printer) popPage(console);
    return complete;
}

// What the menu asks for: leave, or start over d years on (d = 0, 1 or -1).
struct ObservancesNext {
    bool leave = true;
    int step = 0;
};

ObservancesNext runObservancesMenu(RunState& state, std::int16_t year) {
    // Opens on "Main Menu" first, then on the item chosen last.
    state.windows.menuChoice() = 0;
    for (;;) {
        openPopup(state.console, state.windows, ObservancesMenu);
        popPage(state.console);
        switch (state.windows.menuChoice()) {
            case 2:
                printList(state.console, state.windows, [&](ReportTarget target) {
                    return writeObservanceList(state, year, target);
                });
                break;
            case 3: return {false, 0};
            case 4: showInformation(state.console, state.windows, 3); break;
            case 5: return {false, +1};
            case 6: return {false, -1};
            default: return {};   // "Main Menu" or Esc
        }
    }
}

}  // namespace

void runObservancesScreen(RunState& state) {
    std::string source = state.currentCommonDate;
    for (;;) {
        writeCentred(state.console, ObservancesTitle, TitleRow, Colour::BrightWhite, Colour::Blue, ' ');
        const GivenYear year = promptGivenYear(state, source);
        state.currentHebrewRecord.year = year.hebrewYear;
        putGivenYear(state, year);

        writeObservanceList(state, year.hebrewYear, ScreenTarget);
        state.console.screen().setColours(Colour::BrightWhite, Colour::Blue);
        pressAnyKeyPrompt(state.console);

        const ObservancesNext next = runObservancesMenu(state, year.hebrewYear);
        if (next.leave) return;

        // The prompt of the next run offers the stepped year in the same
        // calendar; a step out of range is rejected there.
        source = steppedSource(state, year, next.step);
        drawMainFrame(state.console, state.status);
    }
}

}  // namespace tavorin
