/*
 * Drives the popup windows and the selection bar on an in-memory console and checks the cells,
 * colours, pages and return values they leave. A test queues keys, clicks, motion or waits first,
 * then opens a window, because the opening call takes its input from that queue before it returns.
 * An opened window stays on its own page afterwards, so the checks read the screen after the call,
 * and popPage takes the window away. The window records keep the place of the last window opened
 * in a group, which is how the menu tests find the rows to examine.
 */
#include "screens/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/screen_layout.h"
#include "screens/selection_bar.h"
#include "scripted_console.h"

namespace tavorin {
namespace {

using testing::cells;
using testing::scriptedConsole;
using testing::visibleAttr;
using testing::withMouse;

// Attributes of the menu colours: background << 4 | foreground.
constexpr std::uint8_t MenuText = 0x30;          // black on cyan
constexpr std::uint8_t MenuLetter = 0x3F;        // bright white on cyan
constexpr std::uint8_t HighlightItem = 0x07;     // white on black
constexpr std::uint8_t HighlightLetter = 0x0F;   // bright white on black

// Opens a menu after the scripted events and keeps the item chosen.
struct MenuRun {
    // The console is kept along with the result because the checks read its cells and its script
    // after the menu has returned.
    std::unique_ptr<MemoryConsole> console;
    PopupWindows windows;
    int choice = 0;
};

// The script is called once with the console, before the menu opens, and may queue events or set
// onPoll. The mouse flag goes to both the console and the window records, so that the two agree on
// the wider layout.
template <typename Script>
MenuRun runMenu(PopupId menu, int firstChoice, bool mouse, Script script) {
    MenuRun run{scriptedConsole(mouse ? withMouse() : MemoryConsole::Options{}),
                startPopupWindows(mouse)};
    script(*run.console);
    run.choice = openPopup(*run.console, run.windows, menu, firstChoice);
    return run;
}

// The item shown highlighted: its leading blank is in highlighted-letter
// colours.
int highlightedItem(const MemoryConsole& console, const PopupWindow& menu, int items) {
    // Item k stands in row top + k, since row top is the frame, and column left + 1 is its leading
    // blank. That blank is 0x0F on the highlighted item and 0x30 on the others. The result is 0 if
    // no item is highlighted; with two, the check fails and the lower one on the screen is
    // returned.
    int found = 0;
    for (int k = 1; k <= items; ++k) {
        if (visibleAttr(console, menu.top + k, menu.left + 1) == HighlightLetter) {
            EXPECT_EQ(found, 0) << "two items highlighted";
            found = k;
        }
    }
    return found;
}

TEST(SelectionLetters, EveryMenuItemIsPickedByTheLetterItShows) {
    // The letter drawn bright is an item's first character: the catalogue
    // must not give two items of a menu the same one.
    int menus = 0;
    for (const PopupEntry& entry : PopupCatalogue) {
        if (entry.id.group != PopupGroup::Menus) continue;
        ++menus;
        const std::string letters = selectionLetters(entry.lines);
        // The sizes must agree before the loop below indexes the letters by item, so a mismatch
        // ends the test here.
        ASSERT_EQ(letters.size(), entry.lines.size()) << entry.name;
        for (std::size_t k = 0; k < entry.lines.size(); ++k) {
            const char first = entry.lines[k][0];
            // Selection letters are upper case whatever the catalogue holds: 'q' is 113, and 113 -
            // 32 = 81 is 'Q'.
            EXPECT_EQ(letters[k], first >= 'a' && first <= 'z' ? first - 32 : first)
                << entry.name << " item " << k + 1;
        }
    }
    // Without this, a catalogue with no menu entries would skip the loop body and pass.
    EXPECT_GT(menus, 0);
    // An item whose first letter is taken gives its next unclaimed one.
    const std::string_view items[] = {"  alpha", "Apple", "aLp"};
    // The first item skips its blanks and claims A; "Apple" finds A taken and claims P; "aLp"
    // finds A taken and claims L.
    EXPECT_EQ(selectionLetters(items), "APL");
}

TEST(MainMenu, CellsWithoutAMouse) {
    const MenuRun run = runMenu(MainMenu, 0, false, [](MemoryConsole& c) { c.pushKey(Key::Enter); });
    const MemoryConsole& c = *run.console;
    // Columns 23 to 59 leave 35 inside the frame. The title takes 20, so 15 are left over: 7 go
    // before it and the larger half, 8, after it.
    EXPECT_EQ(cells(c, 7, 23, 59), "╔═══════MAIN MENU SELECTIONS════════╗");
    EXPECT_EQ(cells(c, 8, 23, 59), "║ Common to Hebrew Date             ║");
    EXPECT_EQ(cells(c, 11, 23, 59), "║ Observances and Holidays for Year ║");
    EXPECT_EQ(cells(c, 14, 23, 59), "║ QUIT                              ║");
    EXPECT_EQ(cells(c, 15, 23, 59), "╚═══════ <Character> ↑ ↓ ◄─┘════════╝");
    EXPECT_EQ(cells(c, 7, 60, 60), " ");
    EXPECT_EQ(cells(c, 16, 23, 23), " ");

    // Colours: item 1 highlighted, item 2 plain with its letter bright.
    EXPECT_EQ(visibleAttr(c, 7, 23), MenuText);
    // The letter colours cover the leading blank as well as the letter, and highlightedItem relies
    // on that blank.
    EXPECT_EQ(visibleAttr(c, 8, 24), HighlightLetter);
    EXPECT_EQ(visibleAttr(c, 8, 25), HighlightLetter);
    EXPECT_EQ(visibleAttr(c, 8, 26), HighlightItem);
    // The highlight fills the whole inner width, columns 24 to 58, and stops short of the frame at
    // 59.
    EXPECT_EQ(visibleAttr(c, 8, 58), HighlightItem);
    EXPECT_EQ(visibleAttr(c, 8, 59), MenuText);
    EXPECT_EQ(visibleAttr(c, 9, 24), MenuText);
    EXPECT_EQ(visibleAttr(c, 9, 25), MenuLetter);
    EXPECT_EQ(visibleAttr(c, 9, 26), MenuText);
}

TEST(MainMenu, CellsWithAMouseAreOneColumnWider) {
    const MenuRun run = runMenu(MainMenu, 0, true, [](MemoryConsole& c) { c.pushKey(Key::Enter); });
    const MemoryConsole& c = *run.console;
    // With 36 columns inside, the 20 of the title leave 16, so both sides get 8.
    EXPECT_EQ(cells(c, 7, 23, 60), "╔════════MAIN MENU SELECTIONS════════╗");
    EXPECT_EQ(cells(c, 8, 23, 60), "║ Common to Hebrew Date              ║");
    EXPECT_EQ(cells(c, 15, 23, 60), "╚═ <Character> ↑ ↓ ◄─┘ or use Mouse ═╝");
}

TEST(Menus, OtherMenusAreFourteenColumnsWiderWithAMouse) {
    struct Case {
        PopupId menu;
        int bottom;
    } cases[] = {{YahrzeitMenu, 18}, {ObservancesMenu, 20}, {ConversionMenu, 19},
                 {RelationshipsMenu, 20}};
    for (const Case& m : cases) {
        for (bool mouse : {false, true}) {
            const MenuRun run =
                runMenu(m.menu, 0, mouse, [](MemoryConsole& c) { c.pushKey(Key::Esc); });
            const int right = mouse ? 60 : 46;
            // The menus open at different rows, so the top is read from the record that the
            // opening has just filled in.
            const int top = run.windows.group(3).top;
            EXPECT_EQ(cells(*run.console, top, 23, 23), "╔");
            EXPECT_EQ(cells(*run.console, top, right, right), "╗") << m.menu.number;
            EXPECT_EQ(cells(*run.console, m.bottom, right, right), "╝") << m.menu.number;
            // Centres the 14 letters between the frame's sides: (23 + 46 - 13) / 2 = 28 without a
            // mouse and (23 + 60 - 13) / 2 = 35 with one. Both divisions come out even, so no
            // rounding is involved here.
            const int titleAt = (23 + right - 14 + 1) / 2;
            EXPECT_EQ(cells(*run.console, top, titleAt, titleAt + 13), "MAKE SELECTION");
        }
    }
}

TEST(MenuLoop, KeysLettersAndFirstHighlight) {
    struct Case {
        const char* what;
        int first;
        std::vector<KeyCode> keys;
        int choice;
    } cases[] = {
        {"first highlight from MenuChoice", 4, {Key::Enter}, 4},
        {"0 opens on item 1", 0, {Key::Enter}, 1},
        {"-1 opens on item 1", -1, {Key::Enter}, 1},
        {"7 opens on QUIT", 7, {Key::Enter}, 7},
        {"out of range opens on item 1", 9, {Key::Enter}, 1},
        {"lower-case letter", 1, {'q'}, 7},
        {"upper-case letter", 1, {'Q'}, 7},
        {"letter of an earlier item", 5, {'h'}, 2},
        {"unknown letter changes nothing", 3, {'X', Key::Enter}, 3},
        {"Up on item 1", 1, {Key::Up, Key::Enter}, 1},
        {"Down on item 7", 7, {Key::Down, Key::Enter}, 7},
        {"Down twice", 1, {Key::Down, Key::Down, Key::Enter}, 3},
        {"Up typed ahead does not return the old choice", 4, {Key::Up, Key::Enter}, 3},
        {"Esc", 5, {Key::Esc}, -1},
        {"extended keys ignored", 2, {Key::Home, Key::End, Key::F1, Key::PgDn, Key::Del, Key::Enter}, 2},
        {"control keys ignored", 2, {Key::Tab, Key::CtrlY, Key::Enter}, 2},
    };
    // A letter chooses at once, so those cases queue no Enter. A first choice of 0, -1 or 9 falls
    // back to item 1, while 7, the last item, is still in range.
    for (const Case& c : cases) {
        const MenuRun run = runMenu(MainMenu, c.first, false, [&](MemoryConsole& con) {
            for (KeyCode k : c.keys) con.pushKey(k);
        });
        EXPECT_EQ(run.choice, c.choice) << c.what;
        // Every queued key must have been taken, which shows that ignored keys are consumed and do
        // not stay in front of the next one.
        EXPECT_TRUE(run.console->scriptEmpty()) << c.what;
        // Esc returns -1, which has no item to compare with. For the others the highlight must end
        // on the choice, even when a letter jumped there: 'q' from item 1 leaves it on item 7.
        if (c.choice > 0) {
            EXPECT_EQ(highlightedItem(*run.console, run.windows.group(3), 7), c.choice) << c.what;
        }
    }
}

TEST(MenuLoop, Mouse) {
    struct Case {
        const char* what;
        int first;
        std::vector<std::pair<int, int>> events;   // (dy, 0) motion; (0, 1) click; (0, 2) Enter
        int choice;
    } cases[] = {
        {"17 counts move nothing", 1, {{17, 0}, {0, 2}}, 1},
        {"18 counts move one down", 1, {{17, 0}, {1, 0}, {0, 2}}, 2},
        {"the count starts again after a move", 1, {{18, 0}, {17, 0}, {0, 2}}, 2},
        {"upward motion", 3, {{-18, 0}, {0, 2}}, 2},
        {"one item per pass at most", 1, {{90, 0}, {0, 2}}, 2},
        {"no move past the last item", 7, {{18, 0}, {0, 2}}, 7},
        {"a held button selects at once", 3, {{0, 1}}, 3},
        {"the button takes the item highlighted then", 1, {{18, 0}, {18, 0}, {0, 1}}, 3},
    };
    // Vertical counts add up across events until they reach 18: 17 and then 1 move from item 1 to
    // 2. The sum then starts from nothing, so 18 and then 17 also end on 2. A single motion of 90
    // is worth five steps but moves only one.
    for (const Case& c : cases) {
        const MenuRun run = runMenu(MainMenu, c.first, true, [&](MemoryConsole& con) {
            for (auto [dy, action] : c.events) {
                if (action == 1) con.pushClick();
                else if (action == 2) con.pushKey(Key::Enter);
                else con.pushMotion(5, dy);
            }
        });
        EXPECT_EQ(run.choice, c.choice) << c.what;
        EXPECT_EQ(highlightedItem(*run.console, run.windows.group(3), 7), c.choice) << c.what;
    }
}

// The terminal shows the screen when the program first polls, so the first
// highlight must be drawn by then, not one pass later.
TEST(MenuLoop, FirstHighlightIsUpAtTheFirstPoll) {
    struct Case {
        PopupId menu;
        int items;
        int first;     // set before opening
        int expected;  // highlighted at the first poll
    } cases[] = {
        {MainMenu, 7, 0, 1},         {MainMenu, 7, 6, 6},          {MainMenu, 7, 7, 7},
        {YahrzeitMenu, 4, 1, 1},     {YahrzeitMenu, 4, 4, 4},      {ObservancesMenu, 6, 2, 2},
        {ConversionMenu, 5, 5, 5},   {RelationshipsMenu, 7, 9, 1}, {RelationshipsMenu, 7, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu.number) + " from " + std::to_string(c.first));
        // The callback needs the menu's place while openPopup is still running, and runMenu hands
        // its own records back only afterwards. So the place is put together beforehand, with the
        // column from fresh records and the row from the catalogue.
        PopupWindow place = startPopupWindows(false).group(3);
        place.top = findPopup(c.menu)->top;
        // -1 means not polled yet. It must differ from 0, which highlightedItem gives when nothing
        // is highlighted, so that a late highlight is recorded as 0 and fails.
        int atFirstPoll = -1;
        runMenu(c.menu, c.first, false, [&](MemoryConsole& con) {
            con.onPoll = [&](MemoryConsole& polled) {
                if (atFirstPoll < 0) atFirstPoll = highlightedItem(polled, place, c.items);
            };
            con.pushKey(Key::Esc);
        });
        EXPECT_EQ(atFirstPoll, c.expected);
    }
}

TEST(SelectionBar, MarkerIsUpAtTheFirstPoll) {
    for (const int first : {0, 1, 5, 13}) {
        SCOPED_TRACE(first);
        auto console = scriptedConsole();
        SelectionBarSettings bar;
        bar.count = 13;
        // A first choice of 0 counts as 1, so both expect the marker in the first row; 13 expects
        // it 12 rows further down.
        const int row = bar.firstRow + std::max(first, 1) - 1;
        std::string atFirstPoll;
        console->onPoll = [&](MemoryConsole& polled) {
            // The two cells read are never an empty string, so only the first poll is recorded,
            // even if it finds blanks.
            if (atFirstPoll.empty()) atFirstPoll = cells(polled, row, bar.column, bar.column + 1);
        };
        console->pushKey(Key::Esc);
        runSelectionBar(*console, bar, first, "prompt");
        EXPECT_EQ(atFirstPoll, ">>");
    }
}

TEST(MenuLoop, DrawnOnItsOwnPageOverTheScreen) {
    for (const bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        auto console = scriptedConsole({.monochrome = monochrome});
        PopupWindows windows = startPopupWindows(false);
        TextScreen& screen = console->screen();
        // Row 5 lies above the menu, whose frame begins in row 7, so this text must still show
        // once the menu is up.
        screen.placeCursor(5, 9);
        screen.write("under");
        // Parks the cursor away from both the text and the menu, so the later check can tell that
        // the opening put it back.
        screen.placeCursor(3, 4);
        console->pushKey(Key::Enter);
        openPopup(*console, windows, MainMenu);

        EXPECT_EQ(screen.visiblePage(), 1);
        EXPECT_EQ(screen.drawPage(), 1);
        // The index counts from 0: 6 * 80 + 22 is row 7, column 23, where the menu has its corner.
        // Page 0 is read directly because cells gives what shows, and there the corner is visible.
        EXPECT_EQ(screen.page(0)[6 * 80 + 22].glyph, ' ');   // page 0 untouched under the menu
        EXPECT_EQ(cells(*console, 5, 9, 13), "under");           // the screen shows around it
        EXPECT_EQ(screen.cursorRow(), 3);
        EXPECT_EQ(screen.cursorColumn(), 4);
        EXPECT_FALSE(screen.cursorVisible());

        popPage(*console);
        EXPECT_EQ(screen.visiblePage(), 0);
        // With the menu's page gone, the blanks of page 0 show again where its top edge was.
        EXPECT_EQ(cells(*console, 7, 23, 30), "        ");
    }
}

TEST(ErrorBox, InvalidYearCentredWithAnOddBlankToTheRight) {
    auto console = scriptedConsole();
    PopupWindows windows = startPopupWindows(false);
    console->pushKey('x');
    const PopupOutcome closed = openPopup(*console, windows, InvalidYearError);
    const MemoryConsole& c = *console;
    // The frame leaves 27 columns inside. "Invalid Year!" has 13 letters and gets 7 blanks on each
    // side; "Out of Range" has 12, so it gets 7 before and 8 after.
    EXPECT_EQ(cells(c, 12, 40, 68), "┌───────────ERROR───────────┐");
    EXPECT_EQ(cells(c, 13, 40, 68), "│                           │");
    EXPECT_EQ(cells(c, 14, 40, 68), "│       Invalid Year!       │");
    EXPECT_EQ(cells(c, 16, 40, 68), "│       Out of Range        │");
    EXPECT_EQ(cells(c, 18, 40, 68), "└─PRESS ANY KEY TO CONTINUE─┘");
    EXPECT_EQ(cells(c, 14, 48, 48), "I");
    EXPECT_EQ(visibleAttr(c, 14, 48), 0x4E);   // yellow on red
    EXPECT_EQ(closingKey(closed), 'x');
}

TEST(ErrorBox, ReturnsTheKeyThatClosedItExtendedKeysIncluded) {
    for (KeyCode key : {Key::F1, Key::F12, Key::Esc, Key::Enter, Key::Up}) {
        auto console = scriptedConsole();
        PopupWindows windows = startPopupWindows(false);
        console->pushWait(0.2);   // polls that see no key are waited out
        console->pushKey(key);
        EXPECT_EQ(closingKey(openPopup(*console, windows, PrinterNotReadyError)), key);
        // The box still shows after its key was taken: openPopup leaves the page up, and removing
        // it is the caller's part.
        EXPECT_EQ(cells(*console, 15, 44, 64), "Printer is not ready!");
    }
}

TEST(Panels, PositionsStackAndTheRecordKeepsTheLastPanel) {
    auto console = scriptedConsole();
    PopupWindows windows = startPopupWindows(false);
    // No key is queued, because panels return as soon as they are drawn.
    openPopup(*console, windows, CalendarPanelLeft);
    openPopup(*console, windows, CalendarPanelRightCyan);
    const MemoryConsole& c = *console;
    EXPECT_EQ(console->screen().visiblePage(), 2);
    // Both panels show, the left one from the page below.
    std::string top = "┌";
    // The line character is several bytes long in UTF-8, so the edge is built by appending
    // strings, not by repeating one char.
    for (int i = 0; i < 31; ++i) top += "─";
    EXPECT_EQ(cells(c, 12, 6, 38), top + "┐");
    EXPECT_EQ(cells(c, 20, 6, 6), "└");
    EXPECT_EQ(cells(c, 20, 38, 38), "┘");
    EXPECT_EQ(cells(c, 12, 43, 43), "┌");
    EXPECT_EQ(cells(c, 20, 75, 75), "┘");
    EXPECT_EQ(visibleAttr(c, 13, 7), 0x70);    // black on white
    EXPECT_EQ(visibleAttr(c, 13, 44), 0x30);   // black on cyan
    // Both panels belong to group 1 and share one record, so the second opening replaces the left
    // panel's column 6 with 43.
    EXPECT_EQ(windows.group(1).top, 12);
    EXPECT_EQ(windows.group(1).left, 43);
}

TEST(Notices, PrintingNoticeAndInformationWindowSizes) {
    auto console = scriptedConsole();
    PopupWindows windows = startPopupWindows(false);
    openPopup(*console, windows, PrintingNotice);
    EXPECT_EQ(cells(*console, 12, 33, 33), "┌");
    EXPECT_EQ(cells(*console, 14, 33, 47), "│ Printing... │");
    EXPECT_EQ(cells(*console, 16, 47, 47), "┘");
    popPage(*console);

    windows.group(4).kind = WindowKind::WaitForKey;   // set back at each opening
    openPopup(*console, windows, InformationWindow);
    const MemoryConsole& c = *console;
    EXPECT_EQ(cells(c, 4, 1, 2), " ┌");
    EXPECT_EQ(cells(c, 4, 79, 80), "┐ ");
    EXPECT_EQ(cells(c, 4, 35, 45), "INFORMATION");
    EXPECT_EQ(cells(c, 22, 2, 2), "└");
    EXPECT_EQ(cells(c, 22, 79, 79), "┘");
    // The text asks for a key, but the window is of the ShowOnly kind and returns without one, so
    // waiting is left to the caller.
    EXPECT_EQ(cells(c, 22, 28, 52), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(cells(c, 23, 2, 2), " ");
    EXPECT_EQ(visibleAttr(c, 21, 3), 0x30);
    EXPECT_EQ(windows.group(4).kind, WindowKind::ShowOnly);
    EXPECT_TRUE(console->scriptEmpty());
}

TEST(Catalogue, IdsOutsideItDoNothing) {
    auto console = scriptedConsole();
    PopupWindows windows = startPopupWindows(false);
    openPopup(*console, windows, PopupGroup::Menus, 2);
    openPopup(*console, windows, 5, 1);
    // An unknown id must not push a page, or a caller's later popPage would no longer match. No
    // key is queued either, so these calls must return without input.
    EXPECT_EQ(console->screen().visiblePage(), 0);
}

}  // namespace
}  // namespace tavorin
