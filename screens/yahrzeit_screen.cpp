// Yahrzeit dates: a common date of death and a year to start from; the
// observed dates of the 30 Hebrew years after it in two columns, and the
// same list for 50 years on the printer.

#include <cstdint>
#include <string>

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/report.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/field_prompt.h"
#include "screens/feature_screen.h"
#include "screens/information.h"
#include "words/list_text.h"
#include "screens/list_output.h"
#include "words/text_shapes.h"
#include "screens/screens.h"

namespace tavorin {

namespace {

// The result line stands on the row directly above the list, and the list starts at row 7, so
// moving one means moving the other.
constexpr int ResultRow = 6;
constexpr int ListRow = 7;
constexpr int LeftColumn = 2, RightColumn = 41;
// Two columns of 15 hold the 30 entries of ScreenCount on rows 7 to 21. The writing loop knows
// just these two columns, so a larger ScreenCount would run the right one below row 21.
constexpr int ColumnLength = 15;   // entries per screen column

constexpr int ScreenCount = 30;
constexpr int PrinterCount = 50;

constexpr FieldPrompt DatePrompt{"Common date of death (mm dd yyyy)? ", 4, 10, InvalidDateError};
constexpr FieldPrompt YearPrompt{"Common year to start (1900-2150)? ", 5, 4, InvalidYearError};
constexpr std::string_view ForLine = "For:___________________________________";
constexpr std::string_view PrinterIndent = "                   ";   // 19

// What one date of death lists, kept for a later printout.
struct YahrzeitListing {
    // Has no start value here: runYahrzeit sets it from the Hebrew date of death before the
    // listing is first written.
    YahrzeitBasis basis;
    int startYear = FirstStartYear;
    std::string resultLine;
};

// The offered year is worked out from the current common date, so the date of death has to be
// asked first.
int promptStartYear(RunState& state) {
    return askNumber(state, YearPrompt, std::to_string(offeredStartYear(state.currentCommonDate)),
                     FirstStartYear, LastStartYear);
}

// Returns what closeChannel returned.
bool writeYahrzeitList(RunState& state, const YahrzeitListing& listing, ReportTarget target) {
    TextScreen& screen = state.console.screen();
    const bool printer = target == PrinterTarget;

    setColours(screen, ResultColours);
    screen.placeCursor(ListRow, LeftColumn);
    screen.showCursor(false);

    return writeList(state, target, [&](ReportChannel& channel) {
        // The printout needs its own heading; on the screen the title and the result line are
        // already there when the list is written.
        if (printer) {
            for (int i = 0; i < 3; ++i) lineFeed(channel);
            endLine(channel);
            tabTo(channel, 34);
            writeText(channel, "YAHRZEIT DATES");
            lineFeed(channel);
            endLine(channel);
            centreLine(channel, ForLine);
            centreLine(channel, listing.resultLine);
        }

        const int count = printer ? PrinterCount : ScreenCount;
        // Worked out afresh for each target from the kept basis and start year, so the printer's
        // 50 entries begin with the 30 shown on the screen.
        const auto entries = yahrzeitList(listing.basis, listing.startYear, count);
        int i = 0;
        for (const YahrzeitEntry& entry : entries) {
            ++i;
            if (!printer) {
                if (i <= ColumnLength) {
                    screen.placeCursor(ListRow + i - 1, LeftColumn);
                } else {
                    // Entry 16 goes to row 7 + 16 - 1 - 15 = 7, back at the top, in column 41.
                    screen.placeCursor(ListRow + i - 1 - ColumnLength, RightColumn);
                }
            }
            if (printer) writeText(channel, PrinterIndent);
            writeText(channel, yahrzeitLine(entry));
            endLine(channel);
        }
    });
}

// Opens on "Main Menu" every time.
constexpr ScreenMenu Menu{YahrzeitMenu, YahrzeitMenuRows, InfoTopic::Yahrzeit,
                          ScreenAction::ToMainMenu, true};

}  // namespace

void runYahrzeit(RunState& state) {
    runScreenPasses(state, "YAHRZEIT DATES", [&] {
        askCommonDate(state, DatePrompt);

        // Made anew for each pass. The print callback below holds it by reference, so the menu
        // must run inside this same pass.
        YahrzeitListing listing;
        listing.startYear = promptStartYear(state);

        const HebrewDate death = commonToHebrew(state.currentCommonDate);
        // Both Hebrew dates of the run follow the date of death, so that later screens start from
        // it.
        state.currentHebrewDate = state.offeredHebrewDate = death;
        listing.resultLine = commonResultLine(state.currentCommonDate, death);
        writeCentred(state.console, listing.resultLine, ResultRow, ResultColours, ' ');
        listing.basis = makeYahrzeitBasis(death);

        writeYahrzeitList(state, listing, ScreenTarget);
        return runScreenMenu(state, Menu, {[&](ReportTarget target) {
            return writeYahrzeitList(state, listing, target);
        }, {}});
    });
}

}  // namespace tavorin
