// The program, start-up included, on the memory console: a key script in,
// screen dumps out.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "console/memory_console.h"
#include "engine/common_date.h"
#include "screens/program.h"
#include "tools/replay_script.h"
#include "words/date_text.h"
#include "words/today.h"

namespace {

// Exit statuses of the replay tool. The usage text names status 3, so the two must change
// together.
constexpr int DumpFailed = 1;
constexpr int UsageError = 2;
constexpr int PageCheckFailed = 3;

const char* const Usage =
    "usage: tavorin-replay [--today MM-DD-YYYY] [--clock SECONDS] [--printer FILE]\n"
    "                      [--mono] [--mouse] [--attrs] [--check-pages] [--keys FILE|-]\n"
    "--check-pages: at every poll the page stack must be sound (at most three\n"
    "  pop-ups; the main menu only ever over a bare page 0); the first breach ends\n"
    "  the run with status 3, and at the end a line on standard error gives the\n"
    "  keys taken, the highest page shown and the cursor at the last poll.\n";

// The page stack as seen each time the program waits for a key.
struct PageCheck {
    long keys = 0;
    int highestPage = 0;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorShown = false;
};
// A global because both users have fixed signatures: checkPages fills it at each poll, and
// reportPageCheck, an exit handler without arguments, reads it at the end.
PageCheck pageCheck;

// Looks at glyphs only, not colours. The cells are joined in the order the page holds them with
// nothing between rows, so a match may run from one row into the next.
bool pageHolds(const tavorin::Page& page, std::string_view text) {
    std::string glyphs;
    for (const tavorin::Cell& cell : page) glyphs += static_cast<char>(cell.glyph);
    return glyphs.find(text) != std::string::npos;
}

// Leaves through _Exit, which runs no exit handlers, so the closing line of reportPageCheck does
// not follow a failure. The explicit flush is there because _Exit cannot be relied on to write out
// buffered streams.
[[noreturn]] void pageCheckFailed(const tavorin::MemoryConsole& console, const std::string& why) {
    std::cerr << "tavorin-replay: page check failed after " << console.keysTaken()
              << " keys: " << why << "\n"
              << console.dump(false) << std::flush;
    std::_Exit(PageCheckFailed);
}

// Records the figures before it judges the page. The highest page is a running maximum, while the
// other figures are overwritten and so describe the last poll.
void checkPages(tavorin::MemoryConsole& console) {
    const tavorin::TextScreen& screen = console.screen();
    const int visible = screen.visiblePage();
    pageCheck.keys = console.keysTaken();
    pageCheck.highestPage = std::max(pageCheck.highestPage, visible);
    pageCheck.cursorRow = screen.cursorRow();
    pageCheck.cursorColumn = screen.cursorColumn();
    pageCheck.cursorShown = screen.cursorVisible();
    if (screen.pageFaults() != 0) pageCheckFailed(console, "a page asked for outside 0 to 3");
    // The main menu is the one window whose depth is known: over page 0,
    // on a monochrome display as on a colour one.
    static constexpr std::string_view MainMenuTitle = "MAIN MENU SELECTIONS";
    // Only a title on the visible page starts this check. It must then be page 1, and page 0
    // beneath must not hold the title as well; a menu seen on page 0 or page 2 fails at the first
    // test.
    if (pageHolds(screen.page(visible), MainMenuTitle)) {
        if (visible != 1)
            pageCheckFailed(console, "the main menu on page " + std::to_string(visible) +
                                         ": a screen left its pages pushed");
        if (pageHolds(screen.page(0), MainMenuTitle))
            pageCheckFailed(console, "the main menu drawn onto page 0");
    }
}

void reportPageCheck() {
    std::cerr << "tavorin-replay: checked " << pageCheck.keys << " keys, highest page "
              << pageCheck.highestPage << ", cursor " << pageCheck.cursorRow << ","
              << pageCheck.cursorColumn << (pageCheck.cursorShown ? " shown" : " hidden") << "\n";
}

// Never returns, so callers can go on as if the argument were good. It leaves through std::exit,
// which does run exit handlers, unlike the _Exit calls elsewhere here.
[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "tavorin-replay: " << problem << "\n" << Usage;
    std::exit(UsageError);
}

// Stream buffer iterators skip no white space, so the script arrives byte for byte; queueScript is
// what drops the line ends.
std::string readAll(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


}  // namespace

int main(int argc, char** argv) {
    tavorin::MemoryConsole::Options options;
    // Set before the arguments are read, so that --today replaces it.
    options.today = tavorin::makeDateText(tavorin::localToday());
    bool checkPageStack = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures i by reference and moves it on, so the loop does not see the value as an
        // argument. Whatever comes next is taken, even if it looks like an option: "--keys --mono"
        // names a file called --mono.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--today") {
            options.today = value();
            if (!tavorin::isValidCommonDate(options.today)) usage("--today wants MM-DD-YYYY");
        } else if (arg == "--clock") {
            // Plain decimal only: no blanks, no hex, no inf or nan.
            const std::string v = value();
            double seconds = -1;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds,
                                                   std::chars_format::fixed);
            // Parsing has to reach the end of the text: "1e3" stops at the e and "0x10" at the x.
            // The range test is written as a negation because a nan fails both comparisons and is
            // refused that way; 86399.5 passes and 86400 does not.
            if (ec != std::errc{} || end != v.data() + v.size() || !(seconds >= 0 && seconds < 86400))
                usage("--clock wants seconds since midnight");
            options.clockSeconds = seconds;
        } else if (arg == "--printer") {
            options.printerFile = value();
        } else if (arg == "--mono") {
            options.monochrome = true;
        } else if (arg == "--mouse") {
            options.mouse = true;
        } else if (arg == "--attrs") {
            options.dumpAttributes = true;
        } else if (arg == "--check-pages") {
            checkPageStack = true;
        } else if (arg == "--keys") {
            const std::string file = value();
            if (file == "-") {
                script = readAll(std::cin);
            } else {
                std::ifstream in(file, std::ios::binary);
                if (!in) usage("cannot read " + file);
                script = readAll(in);
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else {
            usage("unknown argument " + std::string(arg));
        }
    }

    // Built only once the loop is done, when the options are complete.
    tavorin::MemoryConsole console(options);
    // A dump that cannot be written ends the run: a replay that shows
    // nothing must not pass for one that showed it.
    console.onSnap = [](const std::string& dump) {
        // Flushing within the test makes a failed write show in the stream's state now, not at
        // some later dump.
        if (!(std::cout << dump << std::flush)) {
            std::cerr << "tavorin-replay: cannot write the screen dump\n";
            std::_Exit(DumpFailed);
        }
    };
    if (checkPageStack) {
        console.onPoll = checkPages;
        // The handler reads only pageCheck, which has static storage and is still there at exit.
        // It is registered before the script is parsed, so a bad key token also prints its line,
        // with 0 keys.
        std::atexit(reportPageCheck);
    }
    // The whole script is queued before the program starts, so a bad token anywhere in it ends the
    // run with status 2 before any key is taken.
    if (const auto bad = tavorin::queueScript(script, console)) usage("bad key token " + *bad);
    tavorin::runProgram(console);
}
