// The screen writer against a model terminal that understands the writer's
// control strings (written here as readable tokens): whatever changes, the
// model ends up showing the page, with few bytes for small changes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/screen_writer.h"

namespace tavorin {
namespace {

// Tokens: {r;c} cup, {Gc} hpa, {dr} vpa, {Cn} cuf, {Xn} ech, {Fc} {Bc}
// colours, {0} plain, {b} bold, {k} blink, {v} reverse, {(} {)} line set.
TerminalCodes modelCodes(bool erase = true, bool lateWrap = true) {
    TerminalCodes c;
    c.moveTo = [](int r, int col) { return "{" + std::to_string(r) + ";" + std::to_string(col) + "}"; };
    c.moveToColumn = [](int col) { return "{G" + std::to_string(col) + "}"; };
    c.moveToRow = [](int r) { return "{d" + std::to_string(r) + "}"; };
    c.moveRight = [](int n) { return "{C" + std::to_string(n) + "}"; };
    if (erase) c.eraseChars = [](int n) { return "{X" + std::to_string(n) + "}"; };
    c.foreground = [](int col) { return "{F" + std::to_string(col) + "}"; };
    c.background = [](int col) { return "{B" + std::to_string(col) + "}"; };
    c.carriageReturn = "{r}";
    c.plain = "{0}";
    c.bold = "{b}";
    c.blink = "{k}";
    c.reverse = "{v}";
    c.glyph = [](std::uint8_t g) {
        // Codes 0xC4 and 0xB3 go in the line-drawing set, as 'q' and 'x'.
        if (g == 0xC4) return TerminalCodes::Glyph{"q", true};
        if (g == 0xB3) return TerminalCodes::Glyph{"x", true};
        return TerminalCodes::Glyph{std::string(1, static_cast<char>(g)), false};
    };
    c.lineDrawingOn = "{(}";
    c.lineDrawingOff = "{)}";
    c.autoMargins = true;
    c.lateWrap = lateWrap;
    c.eraseKeepsColours = erase;
    return c;
}

struct ModelCell {
    char ch = ' ';
    TerminalPen pen;
    bool lineDrawing = false;
    friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

// A terminal of the given size. One that wraps at once (auto margins
// without the newline glitch) moves to the next line on writing its last
// column, and scrolls on writing its last cell.
class ModelTerminal {
public:
    static constexpr int Rows = 27, Columns = 82;
    explicit ModelTerminal(int rows = Rows, int columns = Columns, bool wrapsAtOnce = false)
        : rows_(rows), columns_(columns), wrapsAtOnce_(wrapsAtOnce),
          cells_(static_cast<std::size_t>(rows * columns)) {}
    ModelCell at(int r, int c) const { return cells_[static_cast<std::size_t>(r * columns_ + c)]; }
    bool scrolled() const { return scrolled_; }
    int row = 0, column = 0;

    void run(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '{') {
                write(bytes[i]);
                if (::testing::Test::HasFatalFailure()) return;
                continue;
            }
            const std::size_t end = bytes.find('}', i);
            const std::string t = bytes.substr(i + 1, end - i - 1);
            i = end;
            const auto number = [&](std::size_t from) { return std::stoi(t.substr(from)); };
            if (t.find(';') != std::string::npos) {
                row = std::stoi(t);
                column = std::stoi(t.substr(t.find(';') + 1));
            } else if (t == "am-") margins_ = false;
            else if (t == "am+") margins_ = true;
            else if (t == "i+") inserting_ = true;
            else if (t == "i-") inserting_ = false;
            else if (t == "@") insertBlank();
            else if (t[0] == 'G') column = number(1);
            else if (t[0] == 'd') row = number(1);
            else if (t[0] == 'C') column += number(1);
            else if (t[0] == 'X') {
                for (int k = 0; k < number(1); ++k)
                    cell(row, column + k) = {' ', TerminalPen{true, -1, pen_.bg}, false};
            } else if (t[0] == 'F') pen_.fg = static_cast<short>(number(1));
            else if (t[0] == 'B') pen_.bg = static_cast<short>(number(1));
            else if (t == "0") pen_ = TerminalPen{true, -1, -1, false, false, false};
            else if (t == "b") pen_.bold = true;
            else if (t == "k") pen_.blink = true;
            else if (t == "k-") pen_.blink = false;
            else if (t == "v") pen_.reverse = true;
            else if (t == "(") lineDrawing_ = true;
            else if (t == ")") lineDrawing_ = false;
            else if (t == "r") column = 0;
        }
    }

private:
    ModelCell& cell(int r, int c) { return cells_[static_cast<std::size_t>(r * columns_ + c)]; }
    void insertBlank() {
        for (int c = columns_ - 1; c > column; --c) cell(row, c) = cell(row, c - 1);
        cell(row, column) = {' ', pen_, false};
    }
    void write(char ch) {
        ASSERT_TRUE(row < rows_ && column < columns_) << "wrote past the edge";
        if (inserting_) insertBlank();
        cell(row, column) = {ch, pen_, lineDrawing_};
        if (column < columns_ - 1) {
            ++column;
        } else if (wrapsAtOnce_ && margins_) {
            column = 0;
            if (++row == rows_) {
                scrolled_ = true;
                row = rows_ - 1;
                for (int r = 0; r + 1 < rows_; ++r)
                    for (int c = 0; c < columns_; ++c) cell(r, c) = cell(r + 1, c);
                for (int c = 0; c < columns_; ++c) cell(rows_ - 1, c) = {};
            }
        }
    }

    int rows_, columns_;
    bool wrapsAtOnce_;
    std::vector<ModelCell> cells_;
    TerminalPen pen_;
    bool lineDrawing_ = false;
    bool margins_ = true;
    bool inserting_ = false;
    bool scrolled_ = false;
};

constexpr DisplayCaps Colour{false, true, true, false};

// The model shows the page: each cell's glyph and the pen of its attribute
// (an erased blank shows only its background).
void expectShows(const ModelTerminal& t, const Page& page, const ScreenWriter& w, int top, int left) {
    for (int r = 0; r < ScreenRows; ++r) {
        for (int c = 0; c < ScreenColumns; ++c) {
            const Cell cell = page[r * ScreenColumns + c];
            const ModelCell m = t.at(top + r, left + c);
            const TerminalPen pen = w.penOf(cell.attr);
            const char expected = cell.glyph == 0xC4 ? 'q' : cell.glyph == 0xB3 ? 'x'
                                                                                : static_cast<char>(cell.glyph);
            ASSERT_EQ(m.ch, expected) << r << "," << c;
            ASSERT_EQ(m.lineDrawing, cell.glyph == 0xC4 || cell.glyph == 0xB3) << r << "," << c;
            ASSERT_EQ(m.pen.bg, pen.bg) << r << "," << c;
            if (m.ch != ' ') {
                ASSERT_EQ(m.pen, pen) << r << "," << c;
            }
        }
    }
}

TEST(ScreenWriter, RandomChangesLeaveTheTerminalShowingThePage) {
    std::mt19937 random(7);
    for (const bool erase : {true, false}) {
        ScreenWriter writer(modelCodes(erase), Colour);
        ModelTerminal terminal;
        Page page{}, shown{};
        terminal.run(writer.update(page, shown, true, 1, 1, ModelTerminal::Rows, ModelTerminal::Columns));
        for (int round = 0; round < 200; ++round) {
            const int changes = static_cast<int>(random() % 40);
            for (int k = 0; k < changes; ++k) {
                const auto i = random() % page.size();
                const int run = static_cast<int>(random() % 12) + 1;
                const std::uint8_t glyphs[] = {' ', 'A', 'z', 0xC4, 0xB3, '-'};
                const Cell cell{glyphs[random() % 6], static_cast<std::uint8_t>(random())};
                for (int j = 0; j < run && i + j < page.size(); ++j) page[i + j] = cell;
            }
            terminal.run(writer.update(page, shown, false, 1, 1, ModelTerminal::Rows,
                                       ModelTerminal::Columns));
            ASSERT_EQ(shown, page);
            expectShows(terminal, page, writer, 1, 1);
            if (HasFatalFailure()) return;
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
    ModelTerminal terminal;
    Page page{}, shown{};
    for (int round = 0; round < 100; ++round) {
        for (int k = 0; k < 20; ++k)
            page[random() % page.size()] = {'A', static_cast<std::uint8_t>(random())};
        terminal.run(writer.update(page, shown, round == 0, 1, 1, ModelTerminal::Rows, ModelTerminal::Columns));
        expectShows(terminal, page, writer, 1, 1);
        if (HasFatalFailure()) return;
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
// scrolls; with neither way it is left blank. Random pages, then changes.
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
        ModelTerminal terminal(25, 80, true);
        std::mt19937 random(11);
        Page page{}, shown{};
        const std::uint8_t glyphs[] = {'A', 'z', 0xC4, 0xB3, '-', '#'};
        for (Cell& cell : page) cell = {glyphs[random() % 6], static_cast<std::uint8_t>(random())};
        page.back() = {'Z', 0x1E};
        page[page.size() - 2] = {'Y', 0x4F};
        for (int round = 0; round < 40; ++round) {
            terminal.run(writer.update(page, shown, round == 0, 0, 0, 25, 80));
            ASSERT_FALSE(terminal.scrolled()) << "round " << round;
            if (c.filled) {
                ASSERT_EQ(shown, page);
                expectShows(terminal, page, writer, 0, 0);
            } else {
                EXPECT_EQ(terminal.at(24, 79).ch, ' ');
                const std::uint8_t before = page[page.size() - 2].glyph;
                EXPECT_EQ(terminal.at(24, 78).ch, before == 0xC4 ? 'q' : before == 0xB3 ? 'x' : static_cast<char>(before));
            }
            if (HasFatalFailure()) return;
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
