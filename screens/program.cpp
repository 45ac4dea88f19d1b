#include "screens/program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screens/windows.h"
#include "console/screen_layout.h"
#include "engine/rounding.h"
#include "screens/information.h"
#include "screens/run_state.h"
#include "screens/screens.h"
#include "words/date_text.h"
#include "words/text_shapes.h"
#include "screens/title_screen.h"

namespace tavorin {

namespace {

constexpr double TitlePauseSeconds = 10;
constexpr double SecondsPerDay = 86400;

const char* const UserAbortMessage = "TAVORIN aborted by user!";

// endProgram never returns; a call through the interface does not tell the
// compiler so.
[[noreturn]] void endRun(Console& console, int status, const std::vector<std::string>& lines) {
    console.endProgram(status, lines);
    std::abort();
}

// Writes a line end, the message and a line end where the cursor stands on
// the drawing page, rings the bell, and ends the program.
[[noreturn]] void onUserAbort(Console& console, AbortCause cause) {
    if (cause == AbortCause::UserAbort) {
        TextScreen& screen = console.screen();
        screen.lineEnd();
        screen.write(UserAbortMessage);
        screen.lineEnd();
        console.bell();
        endRun(console, ExitUserAbort, {UserAbortMessage});
    }
    if (cause == AbortCause::Terminate) endRun(console, ExitTerminate, {"TAVORIN terminated."});
    // The terminal is gone: nobody is left to read a message.
    endRun(console, ExitHangUp, {});
}

// Text mode on pages 0 and 1; the title picture is drawn on page 0 while a
// blank page 1 is shown, then shown whole.
void showTitle(Console& console) {
    TextScreen& screen = console.screen();
    screen.setTextMode();
    screen.setPages(0, 0);
    screen.setColours(Colour::White, Colour::Blue);
    screen.clear();
    screen.setPages(1, 1);
    screen.clear();
    screen.setPages(0, 1);
    showTitleScreen(console);
    screen.setPages(0, 0);
}

// Today in both calendars, as the status row and the screens start from it.
// A clock set outside the years the program converts still shows its common
// date and weekday; the Hebrew date stays blank and the screens start from
// the nearer end of the range.
void takeToday(RunState& state) {
    const CommonDate today = commonDateOf(state.console.readSystemDate());
    state.status.commonDate.clear();
    appendLongCommonDate(state.status.commonDate, today);
    state.status.weekday = std::string(weekdayName(dayNumber(today)));

    const CommonDate first{1, 1, FirstCommonYear};
    const CommonDate last{12, 31, LastCommonYear};
    const DayNumber day = dayNumber(today);
    const bool convertible = day >= dayNumber(first) && day <= dayNumber(last);
    state.currentCommonDate = convertible ? today : day < dayNumber(first) ? first : last;

    HebrewDate& hebrew = state.currentHebrewDate;
    hebrew = commonToHebrew(state.currentCommonDate);
    state.status.hebrewDate = convertible ? longHebrewDate(hebrew) : "";
    // The Hebrew prompts take years up to LastHebrewYear; from its end
    // (autumn 2200) on, the Hebrew screens start from its last day.
    if (hebrew.year > LastHebrewYear) {
        const HebrewDate nextYear{1, 1, LastHebrewYear + 1};
        hebrew = hebrewDateOf(dayNumber(hebrewToCommonDate(nextYear)) - 1);
    }
    state.offeredHebrewDate = hebrew;
}

// Until a key (used up) or ten seconds from the start, which is taken to the
// nearest whole second. The clock may pass midnight meanwhile.
void titlePause(Console& console) {
    TextScreen& screen = console.screen();
    const double start = roundHalfAway(console.readClockSeconds());
    screen.placeCursor(22, 40);
    screen.showCursor(true);
    for (;;) {
        double elapsed = console.readClockSeconds() - start;
        if (elapsed < -1) elapsed += SecondsPerDay;
        if (elapsed >= TitlePauseSeconds) break;
        // The one wait with a deadline: it sleeps until then, or a key.
        if (console.pollKeyWithin(TitlePauseSeconds - elapsed) != Key::None) break;
    }
    screen.showCursor(false);
}

[[noreturn]] void showExitScreen(Console& console) {
    TextScreen& screen = console.screen();
    setColours(screen, FarewellColours);
    screen.clear();
    screen.placeCursor(1, 1);
    screen.showCursor(false);
    writeCentred(console, "   SHALOM!  ", 10, FarewellColours.fg + Colour::Blink, Colour::Keep, 1);
    writeCentred(console, "TAVORIN", 13, FarewellColours.fg, Colour::Keep, ' ');
    writeCentred(console, "*", 14, Colour::Keep, Colour::Keep, ' ');
    writeCentred(console, "The TAVORIN developers", 15, Colour::Keep, Colour::Keep, ' ');
    writeCentred(console, "A Jewish calendar for the terminal", 16, Colour::Keep, Colour::Keep, ' ');
    writeCentred(console, "Sources, issues and manual page: see README.md", 17, Colour::Keep,
                 Colour::Keep, ' ');
    writeCentred(console, "Dates follow the arithmetic rules of the Hebrew calendar.", 20,
                 Colour::Keep, Colour::Keep, ' ');
    writeCentred(console, "For a date that matters, ask your congregation as well.", 21,
                 Colour::Keep, Colour::Keep, ' ');
    writeCentred(console, "Press any key to return to DOS...", 23, Colour::Keep, Colour::Keep, ' ');
    console.waitKey();
    screen.clear();
    endRun(console, ExitQuit, {});
}

// The menu opens on the row chosen last; Esc draws it again.
[[noreturn]] void runMainMenu(RunState& state) {
    Console& console = state.console;
    for (;;) {
        drawMainFrame(console, state.status);
        writeCentred(console, "TAVORIN", TitleRow, FrameColours, 240);
        state.lastMainChoice = chooseFrom(console, state.windows, MainMenu, state.lastMainChoice);
        if (const auto* row = rowOf<MainAction>(MainMenuRows, state.lastMainChoice)) {
            row->action(state);
        }
    }
}

}  // namespace

void runProgramInformation(RunState& state) {
    showInformation(state.console, state.windows, InfoTopic::AboutProgram);
}

void runClosingScreen(RunState& state) { showExitScreen(state.console); }

void runProgram(Console& console) {
    console.armAbort(onUserAbort);
    showTitle(console);

    RunState state(console);
    state.mousePresent = console.mouseReset() == -1;
    state.windows = startPopupWindows(state.mousePresent);
    takeToday(state);

    titlePause(console);
    runMainMenu(state);
}

void onScreenError(const std::string& cause) {
    // No terminal to ring: the lines go to the error stream, readable in
    // the shell.
    std::fputs("\nProgram aborted due to screen error...\n", stderr);
    std::fputs("TAVORIN requires an IBM CGA, EGA, or VGA compatible video card!\n", stderr);
    std::fprintf(stderr, "%s\n", cause.c_str());
    std::exit(ExitScreenError);
}

}  // namespace tavorin
