/*
 * Checks the fixed screen layout and the page stack on a MemoryConsole. Drawing calls set colours
 * and write glyphs to a page, and the tests read back row text, attribute bytes and whole-screen
 * dumps. Positions are 1-based, and an attribute byte holds the blink flag in its top bit, then
 * the background, and the foreground in the low digit. pushPage moves drawing to a new page that
 * stays unseen until setPages shows it, and popPage returns to the page it covered.
 */
#include "console/screen_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/memory_console.h"

namespace tavorin {
namespace {

// On row 24 the first text stands at the left, the second at the right and the third in the
// middle.
const StatusTexts Status{"January 1, 2000", "23 Tevet 5760", "Saturday"};

std::string attrsOfRow(const Console& console, int row) {
    std::string out;
    const Page& page = console.screen().page(console.screen().visiblePage());
    for (int column = 0; column < ScreenColumns; ++column) {
        char hex[3];
        // Two hex digits and the terminator fill the buffer. Rows count from 1, so row 2 starts at
        // index ScreenColumns.
        std::snprintf(hex, sizeof hex, "%02X", page[(row - 1) * ScreenColumns + column].attr);
        out += hex;
    }
    return out;
}

TEST(DrawMainFrame, GoldenRowsInBrightWhiteOnBlue) {
    MemoryConsole console;
    // Other colours and stray text come first, so the frame has to set its own colours and
    // overwrite what was there.
    console.screen().setColours(4, 2);
    console.screen().write("an earlier screen");
    drawMainFrame(console, Status);
    // The 78 columns between the sides less 7 letters leave 71 of fill, 35 before the name and 36
    // after it.
    writeCentred(console, "TAVORIN", 2, 15, 1, 240);

    // clang-format off
    EXPECT_EQ(console.rowText(1),  "╔══════════════════════════════════════════════════════════════════════════════╗");
    EXPECT_EQ(console.rowText(2),  "║≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡TAVORIN≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡║");
    EXPECT_EQ(console.rowText(3),  "╟──────────────────────────────────────────────────────────────────────────────╢");
    EXPECT_EQ(console.rowText(4),  "║                                                                              ║");
    EXPECT_EQ(console.rowText(22), "║                                                                              ║");
    EXPECT_EQ(console.rowText(23), "╟──────────────────────────────────────────────────────────────────────────────╢");
    EXPECT_EQ(console.rowText(24), "║ January 1, 2000                   Saturday                     23 Tevet 5760 ║");
    EXPECT_EQ(console.rowText(25), "╚══════════════════════════════════════════════════════════════════════════════╝");
    // clang-format on
    std::string brightWhiteOnBlue;
    for (int column = 1; column <= ScreenColumns; ++column) brightWhiteOnBlue += "1F";
    for (int row = 1; row <= ScreenRows; ++row)
        EXPECT_EQ(attrsOfRow(console, row), brightWhiteOnBlue) << "row " << row;
}

TEST(WriteCentred, CentresBetweenTheSidesOddFillToTheRight) {
    struct Case {
        std::string text;
        int left;   // fill characters before the text
    };
    const Case cases[] = {
        {"", 39},                              // 78 fill characters
        {"ab", 38},                            // even: exact
        {"Press any key to proceed...", 25},   // 27 characters: 25 left, 26 right
        {std::string(78, 'x'), 0},
    };
    for (const Case& c : cases) {
        MemoryConsole console;
        TextScreen& screen = console.screen();
        screen.placeCursor(9, 1);
        screen.write("|");
        screen.placeCursor(9, 80);
        screen.write("|");
        // Switched on first, so the later check proves that writeCentred hides the cursor.
        screen.showCursor(true);
        writeCentred(console, c.text, 9, 15, 1, '*');
        const std::string expected = "|" + std::string(c.left, '*') + c.text +
                                     std::string(78 - c.left - c.text.size(), '*') + "|";
        EXPECT_EQ(console.rowText(9), expected) << '"' << c.text << '"';
        EXPECT_FALSE(screen.cursorVisible());
        EXPECT_EQ(screen.attributeAt(9, 2), 0x1F);
        EXPECT_EQ(screen.attributeAt(9, 1), 0x07);   // the sides stay
    }
}

TEST(CentredFieldColumn, TheFieldStandsRightAfterItsCentredPrompt) {
    // Prompt and field lengths odd and even in both sums, as the screens ask.
    struct Case {
        std::string_view prompt;
        std::size_t width;
        int column;
    } cases[] = {
        {"Common date (mm dd yyyy)? ", 10, 49},
        {"Common date of death (mm dd yyyy)? ", 10, 53},
        {"Common year to start (1900-2150)? ", 4, 56},
        {"Year (Common 1900-2200 or Hebrew 5660-5960)? ", 4, 61},
        {"Hebrew year (5660 to 5960)? ", 4, 53},
        {"Hebrew date (mm dd)? ", 5, 49},
        {"? ", 1, 41},
    };
    for (const Case& c : cases) {
        MemoryConsole console;
        const std::string field(c.width, '#');
        writeCentred(console, std::string(c.prompt) + field, 9, 15, 1, ' ');
        // Prompt and field are centred as one text. For a prompt of 2 and a field of 1, 75 fill
        // characters put 37 on the left, so the text starts at column 39 and the field at 41.
        const int column = centredFieldColumn(c.prompt, c.width);
        EXPECT_EQ(column, c.column) << c.prompt;
        const std::string row = console.rowText(9);
        // No frame is drawn, so the row is plain ASCII and bytes match columns: column - 1 is the
        // field's first byte and column - 2 the prompt's last.
        EXPECT_EQ(row.substr(static_cast<std::size_t>(column - 1), c.width), field) << c.prompt;
        EXPECT_EQ(row[static_cast<std::size_t>(column - 2)], c.prompt.back()) << c.prompt;
    }
}

TEST(WriteCentred, ColourArguments) {
    MemoryConsole console;
    TextScreen& screen = console.screen();
    screen.setColours(14, 4);
    // 99 keeps the colour in force, so 14 on 4 gives 0x4E. Foreground 30 is 14 plus 16 for
    // blinking, which sets 0x80 and gives 0xCE. The last call changes just the background to 1 and
    // yields 0x9E, so colours set by one call carry over to the next.
    writeCentred(console, "x", 5, 99, 99, ' ');
    EXPECT_EQ(screen.attributeAt(5, 40), 0x4E);
    writeCentred(console, "x", 5, 30, 99, 1);   // blinking yellow, the fill blinks too
    EXPECT_EQ(screen.attributeAt(5, 2), 0xCE);
    EXPECT_EQ(screen.glyphAt(5, 2), 1);
    writeCentred(console, "x", 5, 99, 1, ' ');
    EXPECT_EQ(screen.attributeAt(5, 40), 0x9E);
}

TEST(PressAnyKeyPrompt, WaitsForOneKeyThenBlanksTheRow) {
    MemoryConsole console;
    std::string shown;
    console.onSnap = [&shown](const std::string& dump) { shown = dump; };
    console.pushWait(0.2);
    console.pushSnap();
    console.pushKey('k');
    console.pushKey('n');
    drawMainFrame(console, Status);
    pressAnyKeyPrompt(console);
    EXPECT_NE(shown.find("║" + std::string(25, ' ') + "Press any key to proceed..." +
                         std::string(26, ' ') + "║"),
              std::string::npos);
    EXPECT_EQ(console.rowText(22), "║" + std::string(78, ' ') + "║");
    EXPECT_EQ(console.pollKey(), 'n');   // only one key was taken
}

// Draws a box on whatever page drawing goes to.
void drawPopup(Console& console, int row) {
    // The colours stay set after the call; the page test relies on that when it finds 0x4E after
    // its pops.
    console.screen().setColours(14, 4);
    console.screen().placeCursor(row, 30);
    console.screen().write("POPUP");
}

// A monochrome display keeps its pages as the colour display does.
TEST(PageStack, PopBringsBackTheCoveredPageExactly) {
    for (const bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome ? "monochrome" : "colour");
        MemoryConsole console({.monochrome = monochrome});
        TextScreen& screen = console.screen();
        drawMainFrame(console, Status);
        // A full copy of page 0, so the later comparisons catch a change to a single cell.
        const Page before = screen.page(0);

        const PushedPage first = pushPage(console);
        EXPECT_EQ(first.covered, 0);
        EXPECT_EQ(screen.drawPage(), 1);
        EXPECT_EQ(screen.visiblePage(), 0);   // drawn unseen
        drawPopup(console, 10);
        EXPECT_EQ(screen.page(0), before);
        // The push moved just the drawing; this call puts the finished page on show, and the next
        // push then covers page 1.
        screen.setPages(1, 1);

        const PushedPage second = pushPage(console);
        EXPECT_EQ(second.covered, 1);
        drawPopup(console, 12);
        screen.setPages(2, 2);
        // Row 10 was drawn on page 1 and is found on page 2, so a push starts from the contents of
        // the covered page.
        EXPECT_NE(console.rowText(10).find("POPUP"), std::string::npos);

        popPage(console);
        EXPECT_EQ(screen.visiblePage(), 1);
        EXPECT_EQ(screen.drawPage(), 1);
        EXPECT_EQ(console.rowText(12).find("POPUP"), std::string::npos);
        popPage(console);
        EXPECT_EQ(screen.visiblePage(), 0);
        EXPECT_EQ(screen.page(0), before);
        EXPECT_EQ(screen.currentAttribute(), 0x4E);   // colours are not the page's

        const std::string shown = console.dump(true);
        popPage(console);   // page 0: nothing happens
        EXPECT_EQ(console.dump(true), shown);
        EXPECT_EQ(screen.visiblePage(), 0);

        pushPage(console);   // push then pop at once looks as before
        popPage(console);
        EXPECT_EQ(console.dump(true), shown);
        // Neither the pop on page 0 nor the push without setPages may count as a page fault.
        EXPECT_EQ(screen.pageFaults(), 0);
    }
}

// Three pop-ups at most: a fourth asks for page 4, which is clamped and
// counted so that a test can see it.
TEST(PageStack, APushPastPageThreeIsCounted) {
    MemoryConsole console;
    TextScreen& screen = console.screen();
    for (int page = 1; page <= 3; ++page) {
        pushPage(console);
        screen.setPages(page, page);
    }
    EXPECT_EQ(screen.pageFaults(), 0);
    pushPage(console);
    // The exact count is left open, as one push may ask for the page more than once; what matters
    // is that it is noticed and page 3 stays on show.
    EXPECT_GT(screen.pageFaults(), 0);
    EXPECT_EQ(screen.visiblePage(), 3);
}

}  // namespace
}  // namespace tavorin
