// Observances and holidays: one year, common or Hebrew, and the observances
// of the Hebrew year it stands for, one line each, on the screen or the
// printer.

#include <cstdint>
#include <string>

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/report.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/feature_screen.h"
#include "screens/information.h"
#include "words/list_text.h"
#include "screens/list_output.h"
#include "words/text_shapes.h"
#include "screens/screens.h"
#include "screens/year_prompt.h"

namespace tavorin {

namespace {

constexpr int ListRow = 4, ListColumn = 2;
constexpr int LastMonthNumber = 13;
// A year's list, one observance a row, ends above the pause prompt: a row
// more in the table needs another layout here.
static_assert(ListRow + static_cast<int>(ObservanceCount) <= PromptRow);


// Returns what closeChannel returned.
bool writeObservanceList(RunState& state, int year, ReportTarget target) {
    TextScreen& screen = state.console.screen();
    const bool printer = target == PrinterTarget;

    return writeList(state, target, [&](ReportChannel& channel) {
        if (printer) {
            for (int i = 0; i < 3; ++i) lineFeed(channel);
            tabTo(channel, 14);
            writeText(channel, observancesHeading(year));
            lineFeed(channel);
            endLine(channel);
        }

        setColours(screen, ResultColours);
        screen.placeCursor(ListRow, ListColumn);
        screen.showCursor(false);

        for (int t = 1; t <= LastMonthNumber; ++t) {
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
    });
}

// Opens on "Main Menu" first, then on the row chosen last.
constexpr ScreenMenu Menu{ObservancesMenu, ObservancesMenuRows,
                          InfoTopic::ObservancesAndRelationships};

}  // namespace

void runObservancesScreen(RunState& state) {
    runYearPasses(state, ObservancesTitle, [&](const GivenYear& year) {
        writeObservanceList(state, year.hebrewYear, ScreenTarget);
        return runScreenMenu(state, Menu, {[&](ReportTarget target) {
            return writeObservanceList(state, year.hebrewYear, target);
        }, {}});
    });
}

}  // namespace tavorin
