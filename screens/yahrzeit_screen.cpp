// Yahrzeit dates: a common date of death and a year to start from; the
// observed dates of the 30 Hebrew years after it in two columns, and the
// same list for 50 years on the printer.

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

namespace tavorin {

namespace {

constexpr int DateRow = 4, DateColumn = 53;
constexpr int YearRow = 5, YearColumn = 56;
constexpr int ResultRow = 6;
constexpr int ListRow = 7;
constexpr int LeftColumn = 2, RightColumn = 41;
constexpr int ColumnLength = 15;   // entries per screen column

constexpr std::int16_t ScreenCount = 30;
constexpr std::int16_t PrinterCount = 50;

constexpr std::string_view DatePrompt = "Common date of death (mm dd yyyy)? ";
constexpr std::string_view YearPrompt = "Common year to start (1900-2150)? ";
constexpr std::string_view ForLine = "For:___________________________________";
constexpr std::string_view PrinterIndent = "                   ";   // 19

// What one date of death lists, kept for a later printout.
struct YahrzeitListing {
    YahrzeitBasis basis;
    std::int16_t startYear = FirstStartYear;
    std::string resultLine;
};

// Leaves only with an accepted date in state.currentCommonDate; the field
// keeps a rejected entry for correction.
void promptDeathDate(RunState& state) {
    std::string field = fitted(state.currentCommonDate, 10);
    for (;;) {
        writeCentred(state.console, std::string(DatePrompt) + field, DateRow, Colour::BrightWhite,
                     Colour::Blue, ' ');
        promptField(state.console, DateRow, DateColumn, field);
        state.currentCommonDate = field;
        if (acceptCommonDate(state, state.currentCommonDate)) return;
    }
}

std::int16_t promptStartYear(RunState& state) {
    std::string field = std::to_string(offeredStartYear(state.currentCommonDate));
    for (;;) {
        writeCentred(state.console, std::string(YearPrompt) + field, YearRow, Colour::BrightWhite,
                     Colour::Blue, ' ');
        promptField(state.console, YearRow, YearColumn, field);
        const NumberReading year = readNumber(field);
        if (year.inRange && year.value >= FirstStartYear && year.value <= LastStartYear) {
            return year.value;
        }
        openPopup(state.console, state.windows, InvalidYearError);
        popPage(state.console);
    }
}

// Returns what closeChannel returned.
bool writeYahrzeitList(RunState& state, const YahrzeitListing& listing, ReportTarget target) {
    Console& console = state.console;
    TextScreen& screen = console.screen();
    const bool printer = target == PrinterTarget;

    screen.setColours(Colour::Black, Colour::White);
    screen.placeCursor(ListRow, LeftColumn);
    screen.showCursor(false);
    if (printer) openPopup(console, state.windows, PrintingNotice);

    ReportChannel channel = openChannel(console, target);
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

    const std::int16_t count = printer ? PrinterCount : ScreenCount;
    const auto entries = yahrzeitList(listing.basis, listing.startYear, count);
    int i = 0;
    for (const YahrzeitEntry& entry : entries) {
        ++i;
        if (!printer) {
            if (i <= ColumnLength) {
                screen.placeCursor(ListRow + i - 1, LeftColumn);
            } else {
                screen.placeCursor(ListRow + i - 1 - ColumnLength, RightColumn);
            }
        }
        if (printer) writeText(channel, PrinterIndent);
        writeText(channel, yahrzeitLine(entry));
        endLine(channel);
    }

    if (printer) formFeed(channel);
    const bool complete = closeChannel(channel);
    if (printer) popPage(console);
    return complete;
}

enum class YahrzeitNext { MainMenu, AnotherDate };

// The menu over the list until the user leaves the list.
YahrzeitNext runYahrzeitMenu(RunState& state, const YahrzeitListing& listing) {
    for (;;) {
        state.windows.menuChoice() = 0;
        openPopup(state.console, state.windows, YahrzeitMenu);
        popPage(state.console);
        switch (state.windows.menuChoice()) {
            case 2:
                printList(state.console, state.windows, [&](ReportTarget target) {
                    return writeYahrzeitList(state, listing, target);
                });
                break;
            case 3: return YahrzeitNext::AnotherDate;
            case 4: showInformation(state.console, state.windows, 2); break;
            default: return YahrzeitNext::MainMenu;   // "Main Menu" or Esc
        }
    }
}

}  // namespace

void runYahrzeit(RunState& state) {
    for (;;) {
        writeCentred(state.console, "YAHRZEIT DATES", TitleRow, Colour::BrightWhite, Colour::Blue,
                     ' ');
        promptDeathDate(state);

        YahrzeitListing listing;
        listing.startYear = promptStartYear(state);

        commonToHebrew(state.currentCommonDate, state.currentHebrewRecord);
        const HebrewDate& death = state.currentHebrewRecord;
        listing.resultLine = commonResultLine(state.currentCommonDate, death);
        writeCentred(state.console, listing.resultLine, ResultRow, Colour::Black, Colour::White,
                     ' ');
        state.currentHebrewDate =
            makeDateText(death.month, static_cast<std::int16_t>(death.day), death.year);
        listing.basis = makeYahrzeitBasis(death);

        writeYahrzeitList(state, listing, ScreenTarget);
        state.console.screen().setColours(Colour::BrightWhite, Colour::Blue);
        pressAnyKeyPrompt(state.console);

        if (runYahrzeitMenu(state, listing) == YahrzeitNext::MainMenu) return;
        drawMainFrame(state.console, state.status);
    }
}

}  // namespace tavorin
