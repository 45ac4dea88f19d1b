// Observances and holidays: one year, common or Hebrew, and the observances
// of the Hebrew year it stands for, one line each, on the screen or the
// printer.

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/line_input.h"
#include "console/popup.h"
#include "console/report.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/information.h"
#include "screens/screens.h"

namespace tavorin {

namespace {

constexpr int YearRow = 4, YearColumn = 61;
constexpr int ListRow = 4, ListColumn = 2;
constexpr std::int16_t LastMonthNumber = 13;

constexpr std::string_view Title = "OBSERVANCES AND HOLIDAYS FOR YEAR";
constexpr std::string_view YearPrompt = "Year (Common 1900-2200 or Hebrew 5660-5960)? ";

// Which calendar the user typed the year in; the steps of the menu stay in it.
enum class YearMode { Common, Hebrew };

struct ObservanceYear {
    YearMode mode = YearMode::Common;
    std::int16_t hebrewYear = FirstHebrewYear;   // Y
    std::int16_t commonYear = FirstCommonYear;   // C = Y - 3760
};

std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string lastFour(const std::string& text) {
    return text.size() >= 4 ? text.substr(text.size() - 4) : fitted(text, 4);
}

// A day of month as two characters, a blank before a single digit.
std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

// Leaves only with a year in one of the two ranges; the field keeps a
// rejected entry for correction.
ObservanceYear promptYear(RunState& state, const std::string& source) {
    std::string field = lastFour(source);
    for (;;) {
        writeCentred(state.console, std::string(YearPrompt) + field, YearRow, Colour::BrightWhite,
                     Colour::Blue, ' ');
        promptField(state.console, YearRow, YearColumn, field);
        const NumberReading v = readNumber(field);
        if (v.inRange && v.value >= FirstCommonYear && v.value <= LastCommonYear) {
            return {YearMode::Common, toHebrewYear(v.value), v.value};
        }
        if (v.inRange && v.value >= FirstHebrewYear && v.value <= LastHebrewYear) {
            return {YearMode::Hebrew, v.value, toCommonYear(v.value)};
        }
        openPopup(state.console, state.windows, InvalidYearError);
        popPage(state.console);
    }
}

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
        writeText(channel, Title);
        writeNumber(channel, year);
        writeText(channel, "(");
        writeNumber(channel, toCommonYear(static_cast<std::int16_t>(year - 1)));
        writeText(channel, "-");
        writeNumber(channel, toCommonYear(year));
        writeText(channel, ")");
        lineFeed(channel);
        endLine(channel);
    }

    screen.setColours(Colour::Black, Colour::White);
    screen.placeCursor(ListRow, ListColumn);
    screen.showCursor(false);

    const auto& names = calendarTables().monthTable[static_cast<std::size_t>(isLeapYear(year))];
    for (std::int16_t t = 1; t <= LastMonthNumber; ++t) {
        for (const ObservanceEntry& entry : observancesOfMonth(year, t)) {
            if (printer) {
                lineFeed(channel);
            } else {
                screen.placeCursor(screen.cursorRow(), ListColumn);
            }
            const std::string hebrewDay = twoDigits(entry.date.day);
            const std::string commonDay = twoDigits(dayOf(entry.commonDate));
            writeTemplateLine(
                channel, ObservanceLineTemplate,
                {entry.name, names[static_cast<std::size_t>(entry.date.month)].paddedName(),
                 std::string_view(hebrewDay), long{entry.date.year}, entry.mark, entry.weekday,
                 commonMonthName(entry.commonDate), std::string_view(commonDay),
                 long{yearOf(entry.commonDate)}});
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
        writeCentred(state.console, Title, TitleRow, Colour::BrightWhite, Colour::Blue, ' ');
        const ObservanceYear year = promptYear(state, source);

        state.currentHebrewRecord.year = year.hebrewYear;
        state.currentCommonDate =
            fitted(state.currentCommonDate, 6) + std::to_string(year.commonYear);
        state.currentHebrewDate =
            fitted(state.currentHebrewDate, 6) + std::to_string(year.hebrewYear);

        writeObservanceList(state, year.hebrewYear, ScreenTarget);
        state.console.screen().setColours(Colour::BrightWhite, Colour::Blue);
        pressAnyKeyPrompt(state.console);

        const ObservancesNext next = runObservancesMenu(state, year.hebrewYear);
        if (next.leave) return;

        // The prompt of the next run offers the stepped year in the same
        // calendar; a step out of range is rejected there.
        const auto d = static_cast<std::int16_t>(next.step);
        if (year.mode == YearMode::Common) {
            const std::string& c = state.currentCommonDate;
            state.currentCommonDate = makeDateText(monthOf(c), dayOf(c),
                                                   static_cast<std::int16_t>(yearOf(c) + d));
            source = state.currentCommonDate;
        } else {
            const HebrewDate& h = state.currentHebrewRecord;
            state.currentHebrewDate =
                makeDateText(h.month, static_cast<std::int16_t>(h.day),
                             static_cast<std::int16_t>(h.year + d));
            source = state.currentHebrewDate;
        }
        drawMainFrame(state.console, state.status);
    }
}

}  // namespace tavorin
