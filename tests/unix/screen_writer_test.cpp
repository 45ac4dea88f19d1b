// The screen writer against a model terminal that understands the writer's
// control strings (written here as readable tokens): whatever changes, the
// model ends up showing the page, with few bytes for small changes.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "unix/screen_writer.h"
#include "support/model_terminal.h"

namespace tavorin {
namespace {

using testing::modelCodes;
using testing::ModelTerminal;

constexpr DisplayCaps Colour{false, true, true};
constexpr int ModelRows = 27;
constexpr int ModelColumns = 82;

TEST(ScreenWriter, RandomChangesLeaveTheTerminalShowingThePage) {
    std::mt19937 random(7);
    for (const bool erase : {true, false}) {
        ScreenWriter writer(modelCodes(erase), Colour);
        ModelTerminal terminal(ModelRows, ModelColumns);
        Page page{}, shown{};
        terminal.run(writer.update(page, shown, true, 1, 1, ModelRows, ModelColumns));
        for (int round = 0; round < 200; ++round) {
            const int changes = static_cast<int>(random() % 40);
            for (int k = 0; k < changes; ++k) {
                const auto i = random() % page.size();
                const int run = static_cast<int>(random() % 12) + 1;
                const std::uint8_t glyphs[] = {' ', 'A', 'z', 0xC4, 0xB3, '-'};
                const Cell cell{glyphs[random() % 6], static_cast<std::uint8_t>(random())};
                for (int j = 0; j < run && i + j < page.size(); ++j) page[i + j] = cell;
            }
            terminal.run(writer.update(page, shown, false, 1, 1, ModelRows, ModelColumns));
            ASSERT_EQ(terminal.fault(), "");
            ASSERT_EQ(shown, page);
            ASSERT_EQ(testing::modelDifference(terminal, page, writer, 1, 1), "");
        }
    }
}

TEST(ScreenWriter, SmallChangesSendFewBytes) {
    ScreenWriter writer(modelCodes(), Colour);
    Page page{}, shown{};
    for (Cell& c : page) c = {' ', 0x1F};   // bright white on blue
    writer.update(page, shown, true, 0, 0, 25, 80);
    const std::uint8_t field = 0x0F;   // bright white on black
    for (int c = 10; c < 20; ++c) page[4 * ScreenColumns + c] = {' ', field};
    writer.update(page, shown, false, 0, 0, 25, 80);
    writer.placeCursor(5, 11, 0, 0);

    // A character typed where the cursor is, in the colours last sent: the
    // character alone.
    page[4 * ScreenColumns + 10] = {'1', field};
    EXPECT_EQ(writer.update(page, shown, false, 0, 0, 25, 80), "1");
    page[4 * ScreenColumns + 11] = {'2', field};
    EXPECT_EQ(writer.update(page, shown, false, 0, 0, 25, 80), "2");
    // Nothing changed: nothing sent.
    EXPECT_EQ(writer.update(page, shown, false, 0, 0, 25, 80), "");
    // A cell two on: the unchanged one between is written again, being shorter
    // than a move.
    page[4 * ScreenColumns + 13] = {'4', field};
    EXPECT_EQ(writer.update(page, shown, false, 0, 0, 25, 80), " 4");
    // Only the foreground changes: only it is sent.
    page[4 * ScreenColumns + 14] = {'5', 0x0E};
    EXPECT_EQ(writer.update(page, shown, false, 0, 0, 25, 80), "{F11}5");
    // Blink off needs all off, then what the cell has.
    page[4 * ScreenColumns + 15] = {'6', 0x8E};
    page[4 * ScreenColumns + 16] = {'7', 0x0E};
    EXPECT_EQ(writer.update(page, shown, false, 0, 0, 25, 80), "{k}6{0}{F11}{B0}7");
}

// A terminal whose background string also ends blink (as linux-16color's
// does): colours go first, so the blinking cells still blink; which colour
// strings set attributes is read from their bytes.
TEST(ScreenWriter, ColoursThatEndAttributesGoFirst) {
    TerminalCodes codes = modelCodes();
    codes.background = [](int col) { return "{B" + std::to_string(col) + "}{k-}"; };
    codes.coloursFirst = true;
    std::mt19937 random(5);
    ScreenWriter writer(codes, Colour);
    ModelTerminal terminal(ModelRows, ModelColumns);
    Page page{}, shown{};
    for (int round = 0; round < 100; ++round) {
        for (int k = 0; k < 20; ++k)
            page[random() % page.size()] = {'A', static_cast<std::uint8_t>(random())};
        terminal.run(writer.update(page, shown, round == 0, 1, 1, ModelRows, ModelColumns));
        ASSERT_EQ(terminal.fault(), "");
        ASSERT_EQ(testing::modelDifference(terminal, page, writer, 1, 1), "") << "round " << round;
    }
    const std::pair<std::string, bool> cases[] = {
        {"\x1b[47;25m", true},          {"\x1b[31;1m", true},        {"\x1b[m", true},
        {"\x1b[0;31m", true},           {"\x1b[31m", false},         {"\x1b[97m\x1b[44m", false},
        {"\x1b[38;5;200m", false},      {"\x1b[38;2;1;2;3m", false}, {"\x1b[38:2::0:0:170m", false},
        {"\x1b[48;5;4;1m", true},       {"\x1b[<f3>", false},        {"\x1b[39;49m", false},
    };
    for (const auto& [bytes, sets] : cases) EXPECT_EQ(setsAttributes(bytes), sets) << ::testing::PrintToString(bytes);
}

// At exactly 80 x 25 on a terminal that wraps at once at its last column:
// the last cell is filled as curses fills it, with auto margins turned off
// for it or by inserting the cell before it, and the terminal never
// scrolls; with neither way it is left. Random pages, then changes.
TEST(ScreenWriter, EarlyWrapAtExactlyTheScreensSize) {
    struct Case {
        const char* name;
        void (*give)(TerminalCodes&);
        bool filled;
    };
    const Case cases[] = {
        {"auto margins off and on", [](TerminalCodes& c) { c.autoMarginsOff = "{am-}"; c.autoMarginsOn = "{am+}"; }, true},
        {"insert one character", [](TerminalCodes& c) { c.insertOne = "{@}"; }, true},
        {"insert mode", [](TerminalCodes& c) { c.insertModeOn = "{i+}"; c.insertModeOff = "{i-}"; }, true},
        {"no way", [](TerminalCodes&) {}, false},
        {"auto margins off alone", [](TerminalCodes& c) { c.autoMarginsOff = "{am-}"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalCodes codes = modelCodes(true, false);
        c.give(codes);
        ScreenWriter writer(codes, Colour);
        ModelTerminal terminal(25, 80, true, false);
        std::mt19937 random(11);
        Page page{}, shown{};
        const std::uint8_t glyphs[] = {'A', 'z', 0xC4, 0xB3, '-', '#'};
        for (Cell& cell : page) cell = {glyphs[random() % 6], static_cast<std::uint8_t>(random())};
        page.back() = {'Z', 0x1E};
        page[page.size() - 2] = {'Y', 0x4F};
        for (int round = 0; round < 40; ++round) {
            terminal.run(writer.update(page, shown, round == 0, 0, 0, 25, 80));
            ASSERT_EQ(terminal.fault(), "") << "round " << round;
            ASSERT_EQ(testing::modelDifference(terminal, page, writer, 0, 0, !c.filled), "") << "round " << round;
            if (!c.filled) {
                EXPECT_EQ(terminal.at(24, 79).ch, ' ');
            }
            // Changes, the last two cells among them every other round.
            for (int k = 0; k < 30; ++k)
                page[random() % page.size()] = {glyphs[random() % 6], static_cast<std::uint8_t>(random())};
            if (round % 2 == 0) {
                page.back() = {glyphs[random() % 6], static_cast<std::uint8_t>(random())};
                page[page.size() - 2] = {glyphs[random() % 6], static_cast<std::uint8_t>(random())};
            }
        }
    }
    // A terminal that wraps late draws its last cell as any other.
    ScreenWriter late(modelCodes(true, true), Colour);
    Page page{}, shown{};
    page.back() = {'Z', 0x07};
    EXPECT_NE(late.update(page, shown, true, 0, 0, 25, 80).find('Z'), std::string::npos);
}

}  // namespace
}  // namespace tavorin
