#pragma once
// A model terminal for the screen writer: it understands the control
// strings of modelCodes (readable tokens) and keeps what each cell shows.
// Whatever it cannot make sense of (a write past the edge, a scroll, a
// token it does not know, a move from where the cursor is not known) is
// kept as its fault, so that a test or the fuzz target can say why.
//
// Tokens: {r;c} cup, {Gc} hpa, {dr} vpa, {Cn} cuf, {Xn} ech, {Fc} {Bc}
// colours, {0} plain, {b} bold, {k} blink, {k-} blink off, {v} reverse,
// {(} {)} line set, {r} carriage return, {am-} {am+} auto margins off and
// on, {@} a blank inserted at the cursor, {i+} {i-} insert mode on and off.
// Rows and columns count from 0.

#include <cstdlib>
#include <string>
#include <vector>

#include "unix/screen_writer.h"

namespace tavorin::testing {

inline TerminalCodes modelCodes(bool erase = true, bool lateWrap = true, bool autoMargins = true) {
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
        // Codes 0xC4 and 0xB3 go in the line-drawing set, as 'q' and 'x';
        // braces, which the tokens use, stand as '[' and ']'.
        if (g == 0xC4) return TerminalCodes::Glyph{"q", true};
        if (g == 0xB3) return TerminalCodes::Glyph{"x", true};
        if (g == '{') return TerminalCodes::Glyph{"[", false};
        if (g == '}') return TerminalCodes::Glyph{"]", false};
        return TerminalCodes::Glyph{std::string(1, static_cast<char>(g)), false};
    };
    c.lineDrawingOn = "{(}";
    c.lineDrawingOff = "{)}";
    c.autoMargins = autoMargins;
    c.lateWrap = lateWrap;
    c.eraseKeepsColours = erase;
    return c;
}

// The character a cell of this glyph shows on the model.
inline char modelCharacter(std::uint8_t glyph) {
    switch (glyph) {
        case 0xC4: return 'q';
        case 0xB3: return 'x';
        case '{': return '[';
        case '}': return ']';
        default: return static_cast<char>(glyph);
    }
}

struct ModelCell {
    char ch = ' ';
    TerminalPen pen;
    bool lineDrawing = false;
    friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

class ModelTerminal {
public:
    ModelTerminal(int rows, int columns, bool autoMargins = true, bool lateWrap = true)
        : rows_(rows), columns_(columns), autoMargins_(autoMargins), lateWrap_(lateWrap),
          cells_(static_cast<std::size_t>(rows * columns)) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    ModelCell at(int r, int c) const { return cells_[static_cast<std::size_t>(r * columns_ + c)]; }
    const std::string& fault() const { return fault_; }

    void run(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size() && fault_.empty(); ++i) {
            if (bytes[i] != '{') {
                put(bytes[i]);
                continue;
            }
            const std::size_t end = bytes.find('}', i);
            if (end == std::string::npos) {
                fault_ = "a token without its end";
                return;
            }
            token(bytes.substr(i + 1, end - i - 1));
            i = end;
        }
    }

private:
    void put(char ch) {
        if (!known_) {
            fault_ = "wrote where the cursor is not known";
            return;
        }
        if (pendingWrap_) {
            pendingWrap_ = false;
            if (!newLine()) return;
        }
        if (row_ < 0 || row_ >= rows_ || column_ < 0 || column_ >= columns_) {
            fault_ = "wrote past the edge at " + std::to_string(row_) + "," + std::to_string(column_);
            return;
        }
        if (inserting_) insertBlank();
        cells_[static_cast<std::size_t>(row_ * columns_ + column_)] = {ch, pen_, lineDrawing_};
        if (column_ < columns_ - 1) {
            ++column_;
        } else if (autoMargins_ && marginsOn_) {
            if (lateWrap_) pendingWrap_ = true;
            else newLine();
        }
    }

    // The rest of the row one to the right, its last cell lost.
    void insertBlank() {
        for (int c = columns_ - 1; c > column_; --c)
            cells_[static_cast<std::size_t>(row_ * columns_ + c)] =
                cells_[static_cast<std::size_t>(row_ * columns_ + c - 1)];
        cells_[static_cast<std::size_t>(row_ * columns_ + column_)] = {' ', pen_, false};
    }

    bool newLine() {
        column_ = 0;
        if (++row_ >= rows_) {
            fault_ = "the screen scrolled";
            return false;
        }
        return true;
    }

    void token(const std::string& t) {
        const auto number = [&](std::size_t from) { return std::atoi(t.c_str() + from); };
        const bool relative = !t.empty() && (t[0] == 'C' || t[0] == 'X' || t[0] == 'G' || t[0] == 'd' ||
                                             t == "r");
        if (relative && !known_) {
            fault_ = "moved from where the cursor is not known: {" + t + "}";
            return;
        }
        if (t.empty()) {
            fault_ = "an empty token";
        } else if (t.find(';') != std::string::npos) {
            row_ = std::atoi(t.c_str());
            column_ = std::atoi(t.c_str() + t.find(';') + 1);
            known_ = true;
        } else if (t[0] == 'G') {
            column_ = number(1);
        } else if (t[0] == 'd') {
            row_ = number(1);
        } else if (t[0] == 'C') {
            column_ = std::min(column_ + number(1), columns_ - 1);
        } else if (t[0] == 'X') {
            for (int k = 0; k < number(1) && column_ + k < columns_; ++k)
                cells_[static_cast<std::size_t>(row_ * columns_ + column_ + k)] = {
                    ' ', TerminalPen{true, -1, pen_.bg}, false};
            return;   // the cursor stays, a wrap pending included
        } else if (t[0] == 'F') {
            pen_.fg = static_cast<short>(number(1));
            return;
        } else if (t[0] == 'B') {
            pen_.bg = static_cast<short>(number(1));
            return;
        } else if (t == "0") {
            pen_ = TerminalPen{true, -1, -1, false, false, false};
            return;
        } else if (t == "b" || t == "k" || t == "v") {
            (t == "b" ? pen_.bold : t == "k" ? pen_.blink : pen_.reverse) = true;
            return;
        } else if (t == "k-") {
            pen_.blink = false;
            return;
        } else if (t == "am-" || t == "am+") {
            marginsOn_ = t == "am+";
            return;
        } else if (t == "i+" || t == "i-") {
            inserting_ = t == "i+";
            return;
        } else if (t == "@") {
            if (!known_) {
                fault_ = "inserted where the cursor is not known";
                return;
            }
            insertBlank();
            return;
        } else if (t == "(" || t == ")") {
            lineDrawing_ = t == "(";
            return;
        } else if (t == "r") {
            column_ = 0;
        } else {
            fault_ = "an unknown token {" + t + "}";
        }
        pendingWrap_ = false;   // every move ends a pending wrap
    }

    int rows_;
    int columns_;
    bool autoMargins_;
    bool lateWrap_;
    std::vector<ModelCell> cells_;
    std::string fault_;
    TerminalPen pen_;
    bool lineDrawing_ = false;
    bool marginsOn_ = true;
    bool inserting_ = false;
    bool known_ = false;
    bool pendingWrap_ = false;
    int row_ = 0;
    int column_ = 0;
};

// Where the model does not show the page at rows top.., columns left..
// (each cell's character and the pen of its attribute; an erased blank
// shows only its background); empty when it does. On a terminal that
// wraps at once its last cell may stay unwritten.
inline std::string modelDifference(const ModelTerminal& t, const Page& page, const ScreenWriter& w,
                                   int top, int left, bool lastCellMayStay = false) {
    for (int r = 0; r < ScreenRows; ++r) {
        for (int c = 0; c < ScreenColumns; ++c) {
            const int y = top + r;
            const int x = left + c;
            if (y >= t.rows() || x >= t.columns()) continue;
            if (lastCellMayStay && y == t.rows() - 1 && x == t.columns() - 1) continue;
            const Cell cell = page[static_cast<std::size_t>(r * ScreenColumns + c)];
            const ModelCell m = t.at(y, x);
            const TerminalPen pen = w.penOf(cell.attr);
            const char* wrong = m.ch != modelCharacter(cell.glyph) ? "character"
                                : m.lineDrawing != (cell.glyph == 0xC4 || cell.glyph == 0xB3)
                                    ? "line set"
                                : m.pen.bg != pen.bg            ? "background"
                                : m.ch != ' ' && m.pen != pen ? "pen"
                                                                : nullptr;
            if (wrong != nullptr)
                return std::string(wrong) + " at " + std::to_string(r) + "," + std::to_string(c);
        }
    }
    return {};
}

}  // namespace tavorin::testing
