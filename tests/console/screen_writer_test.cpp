// The screen writer against a model terminal that understands the writer's
// control strings (written here as readable tokens): whatever changes, the
// model ends up showing the page, with few bytes for small changes.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/cp437.h"
#include "console/screen_writer.h"
#include "support/model_terminal.h"

namespace tavorin {
namespace {

using testing::modelCodes;
using testing::ModelTerminal;

constexpr DisplayCaps Colour{false, true, true, false};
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

// A terminal that wraps at once would scroll on its last cell: it is left.
TEST(ScreenWriter, EarlyWrapLeavesTheLastCell) {
    ScreenWriter writer(modelCodes(true, false), Colour);
    Page page{}, shown{};
    page.back() = {'Z', 0x07};
    const std::string bytes = writer.update(page, shown, true, 0, 0, 25, 80);
    EXPECT_EQ(bytes.find('Z'), std::string::npos);
    ScreenWriter late(modelCodes(true, true), Colour);
    Page shownToo{};
    EXPECT_NE(late.update(page, shownToo, true, 0, 0, 25, 80).find('Z'), std::string::npos);
}

}  // namespace
}  // namespace tavorin

namespace tavorin {
namespace {

// Under a plain locale every code has a printable ASCII stand-in, and only
// the question marks themselves become '?'.
TEST(AsciiStandIns, EveryCodeIsPrintableAndNoneIsAQuestionMark) {
    for (int c = 0; c < 256; ++c) {
        const char a = Cp437ToAscii[static_cast<std::size_t>(c)];
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
        if (c != '?' && c != 0xA8) {   // 0xA8 is the inverted one
            EXPECT_NE(a, '?') << c;
        }
    }
    struct Case { std::uint8_t code; char ascii; };
    const Case cases[] = {{0xF0, '='}, {0xCD, '='}, {0xBA, '|'}, {0xC9, '+'}, {0xC4, '-'},
                          {0x01, '@'}, {0x18, '^'}, {0x1A, '>'}, {0xDB, '#'}, {0x82, 'e'}};
    for (const auto& c : cases) EXPECT_EQ(Cp437ToAscii[c.code], c.ascii) << int{c.code};
}

}  // namespace
}  // namespace tavorin
