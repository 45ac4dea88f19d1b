/*
 * Tests the screen model and the scripted console that stand in for a real terminal. TextScreen
 * keeps several pages, one drawn on and one visible, and a revision that tells when the visible
 * picture may have changed. MemoryConsole takes its queued script one event at a time as the
 * program polls, and its clock moves with those polls, so the number and order of polls matter in
 * most of these tests. Printer output, screen dumps and program ends are checked through the same
 * object.
 */
#include "console/memory_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tavorin {
namespace {

TEST(TextScreen, ColourArgumentsOfThirtyTwoOrMoreLeaveTheColour) {
    TextScreen screen;
    // The attribute is background times 16 plus foreground, here 1 * 16 + 15.
    screen.setColours(15, 1);
    EXPECT_EQ(screen.currentAttribute(), 0x1F);
    screen.setColours(99, 99);
    EXPECT_EQ(screen.currentAttribute(), 0x1F);
    // The background 32 is out of range and leaves the 1 in place. The foreground 30 is 16 + 14,
    // and the 16 becomes the blink bit 0x80, so the sum is 0x80 + 0x10 + 0x0E.
    screen.setColours(30, 32);   // 16 + yellow: blinking yellow
    EXPECT_EQ(screen.currentAttribute(), 0x9E);
    // A new background keeps the blink bit, but a foreground below 16 clears it, as the 7 that
    // follows does.
    screen.setBackground(4);
    EXPECT_EQ(screen.currentAttribute(), 0xCE);
    screen.setForeground(7);
    EXPECT_EQ(screen.currentAttribute(), 0x47);
}

TEST(TextScreen, WritingAdvancesWithLineEndsAndNeverScrolls) {
    TextScreen screen;
    screen.setColours(14, 1);
    screen.placeCursor(3, 78);
    // Column 79 takes the b, the line end goes to column 1 of row 4, and the two letters after it
    // leave the cursor at column 3.
    screen.write("ab\ncd");
    EXPECT_EQ(screen.glyphAt(3, 78), 'a');
    EXPECT_EQ(screen.glyphAt(3, 79), 'b');
    EXPECT_EQ(screen.glyphAt(4, 1), 'c');
    EXPECT_EQ(screen.attributeAt(4, 2), 0x1E);
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 3);

    screen.placeCursor(25, 80);
    // In the last row there is nowhere to go down to, so the y starts again at column 1 of the
    // same row.
    screen.write("xy");
    EXPECT_EQ(screen.glyphAt(25, 80), 'x');
    EXPECT_EQ(screen.glyphAt(25, 1), 'y');
    EXPECT_EQ(screen.glyphAt(24, 80), ' ');   // nothing moved up
    EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(TextScreen, ClearUsesCurrentColoursOnTheDrawingPageOnly) {
    TextScreen screen;
    // The first argument is the page drawn on, the second the page shown. Page 0 must therefore
    // keep its starting colour 0x07 after the clear.
    screen.setPages(1, 0);
    screen.setColours(7, 1);
    screen.placeCursor(10, 10);
    screen.clear();
    EXPECT_EQ(screen.page(1)[0], (Cell{' ', 0x17}));
    EXPECT_EQ(screen.page(0)[0], (Cell{' ', 0x07}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, RevisionMovesWithTheVisiblePageAndCursor) {
    TextScreen screen;
    // Each call compares with the revision seen at the call before and then remembers the new one.
    // The calls must stay in step with the changes, or one change would be charged to the next
    // check.
    auto moved = [&screen, last = screen.revision()]() mutable {
        const bool changed = screen.revision() != last;
        last = screen.revision();
        return changed;
    };
    // Setting colours alters no cell yet, so nothing has to be redrawn.
    screen.setColours(1, 2);
    EXPECT_FALSE(moved());
    screen.write("x");
    EXPECT_TRUE(moved());
    // Only the drawing page changes here; page 0 is still the one shown.
    screen.setPages(1, 0);
    EXPECT_FALSE(moved());
    screen.copyPage(0, 2);
    EXPECT_FALSE(moved());
    // Counts as a change although page 2 was just copied from page 0 and the cells are equal:
    // writing to the visible page is enough.
    screen.copyPage(2, 0);
    EXPECT_TRUE(moved());
    screen.setPages(1, 1);
    EXPECT_TRUE(moved());
    screen.showCursor(false);
    EXPECT_TRUE(moved());
    screen.setCursorShape(1, 7);
    EXPECT_TRUE(moved());
}

TEST(MemoryConsole, ScriptIsTakenAsTheProgramPolls) {
    MemoryConsole console({.mouse = true, .clockSeconds = 100});
    console.pushKey(Key::Up);
    console.pushWait(1.0);
    console.pushMotion(3, 18);
    console.pushClick();
    console.pushText("a\x82");
    // Called when the script has run out, and able to add to it. With nothing set here, an empty
    // script ends the program.
    console.onScriptEnd = [](MemoryConsole& c) { c.pushKey(Key::Esc); };

    EXPECT_EQ(console.pollKey(), Key::Up);
    // A poll waits up to its limit at once; one that only looks waits not.
    EXPECT_EQ(console.pollKeyWithin(0), Key::None);
    EXPECT_EQ(console.readClockSeconds(), 100);
    // One second in polls of at most 0.4 is 0.4 + 0.4 + 0.2: the third is cut short where the
    // scripted wait ends. The small margin in the loop condition keeps rounding from asking for a
    // fourth.
    int emptyPolls = 0;
    while (console.readClockSeconds() < 101 - 1e-6) {
        ASSERT_EQ(console.pollKeyWithin(0.4), Key::None);
        ++emptyPolls;
    }
    EXPECT_EQ(emptyPolls, 3);
    EXPECT_NEAR(console.readClockSeconds(), 101, 1e-9);

    // Each mouse event takes a poll of its own before the next key.
    EXPECT_EQ(console.pollKey(), Key::None);
    // Reading the motion uses it up, so the second read gives 0; the button state below works the
    // same way.
    EXPECT_EQ(console.mouseMotion().dy, 18);
    EXPECT_EQ(console.mouseMotion().dy, 0);
    EXPECT_EQ(console.pollKey(), Key::None);
    EXPECT_EQ(console.mouseButtons(), LeftButton);
    EXPECT_EQ(console.mouseButtons(), 0);
    EXPECT_EQ(console.pollKey(), 'a');
    // A code above 127 has to arrive as 0x82 and not as a negative char.
    EXPECT_EQ(console.pollKey(), 0x82);
    // The end of the script is seen after one quiet poll.
    EXPECT_EQ(console.pollKey(), Key::None);
    EXPECT_EQ(console.pollKey(), Key::Esc);
}

TEST(MemoryConsole, WithoutMouseDriverNothingMoves) {
    MemoryConsole console;
    console.pushMotion(0, 40);
    console.pushClick();
    console.pushKey('x');
    EXPECT_EQ(console.mouseReset(), 0);
    // Skips however many empty polls the two mouse events take, since only their lack of effect is
    // tested.
    while (console.pollKey() != 'x') {
    }
    EXPECT_EQ(console.mouseMotion().dy, 0);
    EXPECT_EQ(console.mouseButtons(), 0);
}

TEST(MemoryConsole, DumpShowsTheVisiblePage) {
    MemoryConsole console;
    TextScreen& screen = console.screen();
    screen.setColours(15, 1);
    screen.placeCursor(1, 1);
    screen.write("\xC9\xCD\xBB ok");
    // Sends the next text to page 1 while page 0 stays visible, so it must not turn up in the
    // dump.
    screen.setPages(1, 0);
    screen.write("hidden");

    const std::string text = console.dump(false);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "-- screen --");
    std::getline(lines, line);
    // Six characters and 74 blanks make up the 80 columns, with the line-drawing codes turned into
    // UTF-8.
    EXPECT_EQ(line, "╔═╗ ok" + std::string(74, ' '));
    // Starts at 1 because the first screen row has already been read above.
    int rows = 1;
    while (std::getline(lines, line)) ++rows;
    EXPECT_EQ(rows, 25);

    const std::string withAttrs = console.dump(true);
    // The attributes follow the text as two hex digits for each cell: six cells written in 0x1F
    // give 12 characters, then come untouched cells. A row is 80 * 2 digits and a line end, 161 in
    // all.
    EXPECT_EQ(withAttrs.substr(text.size(), 12), "1F1F1F1F1F1F");
    EXPECT_EQ(withAttrs.substr(text.size() + 12, 4), "0707");
    EXPECT_EQ(withAttrs.size(), text.size() + 25 * 161);
}

TEST(MemoryConsole, SnapIsTakenWhenTheProgramNextAsksForAKey) {
    MemoryConsole console;
    std::vector<std::string> snaps;
    // The dump is passed out through this hook, so the size of the list shows exactly when it was
    // taken.
    console.onSnap = [&snaps](const std::string& dump) { snaps.push_back(dump); };
    console.pushKey('1');
    console.pushSnap();
    console.pushKey('2');
    EXPECT_EQ(console.pollKey(), '1');
    console.screen().write("drawn after the key");
    EXPECT_TRUE(snaps.empty());
    // One quiet poll first: a menu paints its highlight after its first poll.
    EXPECT_EQ(console.pollKey(), Key::None);
    console.screen().write(" and after a quiet poll");
    EXPECT_TRUE(snaps.empty());
    EXPECT_EQ(console.pollKey(), '2');
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_NE(snaps[0].find("drawn after the key and after a quiet poll"), std::string::npos);
}

TEST(MemoryConsole, PrinterBufferFileAndFailure) {
    MemoryConsole absent;
    // The mask keeps three bits, and the result is 0 only when 0x10 is set and the other two are
    // clear.
    EXPECT_NE((absent.printerStatus() & 0x38) ^ 0x10, 0);
    EXPECT_FALSE(absent.printerBegin());

    MemoryConsole buffer({.printerReady = true});
    EXPECT_EQ((buffer.printerStatus() & 0x38) ^ 0x10, 0);
    EXPECT_TRUE(buffer.printerBegin());
    EXPECT_TRUE(buffer.printerWrite("AB\r\n"));
    EXPECT_TRUE(buffer.printerEnd());
    EXPECT_EQ(buffer.printed(), "AB\r\n");

    // Room for three characters: AB takes two, then the C still gets through before the write
    // reports failure. What was printed up to there is kept.
    MemoryConsole failing({.printerReady = true, .printerFailAfter = 3});
    EXPECT_TRUE(failing.printerBegin());
    EXPECT_TRUE(failing.printerWrite("AB"));
    EXPECT_FALSE(failing.printerWrite("CD"));
    EXPECT_EQ(failing.printed(), "ABC");

    const std::string path = ::testing::TempDir() + "tavorin_printer_test.prn";
    // The console appends, so a file left from an earlier run would spoil the comparison. Two runs
    // then have to give the text twice.
    std::remove(path.c_str());
    for (int run = 0; run < 2; ++run) {
        MemoryConsole file({.printerFile = path});
        // Naming a file is enough to make the printer ready; printerReady is not set here.
        EXPECT_EQ((file.printerStatus() & 0x38) ^ 0x10, 0);
        EXPECT_TRUE(file.printerBegin());
        EXPECT_TRUE(file.printerWrite("x\f"));
        EXPECT_TRUE(file.printerEnd());
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x\fx\f");
    std::remove(path.c_str());
}

// Writes to the screen, rings, and ends the program with a status and a closing line, so the test
// can look for a trace of both outputs.
void abortHandlerForTest(Console& console, AbortCause) {
    console.screen().write("\nTAVORIN aborted by user!\n");
    console.bell();
    console.endProgram(ExitUserAbort, {"bye"});
}

TEST(MemoryConsoleDeathTest, AbortRunsTheArmedHandler) {
    // Runs in a child process, whose stderr is what the pattern is matched against; that is why
    // both hooks print there. The handler is armed before the poll, as the poll is what takes the
    // abort from the script.
    auto run = [] {
        MemoryConsole console;
        console.onSnap = [](const std::string& dump) { std::fputs(dump.c_str(), stderr); };
        console.onMessage = [](const std::string& line) { std::fprintf(stderr, "msg:%s\n", line.c_str()); };
        console.armAbort(abortHandlerForTest);
        console.pushAbort();
        console.pollKey();
    };
    // The pattern also fixes the order: the screen with the handler's text comes first, the
    // closing message after it.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(ExitUserAbort), "TAVORIN aborted by user!.*\n(.|\n)*msg:bye");
}

TEST(MemoryConsoleDeathTest, UnarmedAbortAndScriptEndUseTheirStatus) {
    EXPECT_EXIT(
        {
            MemoryConsole console;
            console.pushAbort();
            console.pollKey();
        },
        ::testing::ExitedWithCode(ExitUserAbort), "");
    // Waiting for a key on an empty script ends the program normally with status 0 and does not
    // hang.
    EXPECT_EXIT(
        {
            MemoryConsole console;
            console.waitKey();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavorin
