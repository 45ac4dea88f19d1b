/*
 * Keeps four pages of character cells in memory, with one cursor and one colour attribute shared
 * between them. Writes, clears and cell reads go to the drawing page, while a separate number
 * selects the page on show. Changes that may be visible raise a revision counter, so a reader can
 * decide whether to repaint by comparing two values. Page numbers and cursor positions are clamped
 * before they are stored, so later indexing can rely on them.
 */
#include "console/text_screen.h"

#include <algorithm>

namespace tavorin {

namespace {

int clampPage(int n) { return std::clamp(n, 0, PageCount - 1); }

// Row by row from 1-based positions: 1,1 gives 0 and 25,80 gives 1999. The range is not checked
// here, so callers must pass a position on the screen.
constexpr int cellIndex(int row, int column) {
    return (row - 1) * ScreenColumns + (column - 1);
}

bool onScreen(int row, int column) {
    return row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns;
}

}  // namespace

TextScreen::TextScreen(bool monochrome) : monochrome_(monochrome) {}

void TextScreen::setTextMode() {
    drawPage_ = 0;
    if (visiblePage_ != 0) ++revision_;
    visiblePage_ = 0;
    attr_ = 0x07;
}

// Counts a fault when clamping changes the number: 4 becomes 3 and adds one, while 3 passes
// uncounted.
int TextScreen::checkedPage(int n) {
    if (n != clampPage(n)) ++pageFaults_;
    return clampPage(n);
}

void TextScreen::setPages(int drawPage, int visiblePage) {
    drawPage_ = checkedPage(drawPage);
    const int visible = checkedPage(visiblePage);
    if (visible != visiblePage_) ++revision_;
    visiblePage_ = visible;
}

void TextScreen::copyPage(int from, int to) {
    from = checkedPage(from);
    to = checkedPage(to);
    if (from == to) return;
    pages_[to] = pages_[from];
    if (to == visiblePage_) ++revision_;
}

void TextScreen::clear() {
    pages_[drawPage_].fill(Cell{' ', attr_});
    // Raised here because placeCursor leaves the revision alone when the cursor is already at 1,1.
    if (drawPage_ == visiblePage_) ++revision_;
    placeCursor(1, 1);
}

void TextScreen::setForeground(int fg) {
    if (fg < 0 || fg >= KeepColour) return;
    const auto blink = static_cast<std::uint8_t>(fg >= 16 ? 0x80 : 0);
    // Keeps the background and replaces foreground and blink: colour 20 over 0x17 gives 0x10 |
    // 0x04 | 0x80 = 0x94.
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (fg & 0x0F) | blink);
}

void TextScreen::setBackground(int bg) {
    if (bg < 0 || bg >= KeepColour) return;
    // 0x8F keeps blink and foreground. Only the low three bits of bg count, so 9 acts as 1.
    attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((bg & 0x07) << 4));
}

void TextScreen::setColours(int fg, int bg) {
    setForeground(fg);
    setBackground(bg);
}

std::uint8_t TextScreen::currentAttribute() const { return attr_; }

void TextScreen::placeCursor(int row, int column) {
    row = std::clamp(row, 1, ScreenRows);
    column = std::clamp(column, 1, ScreenColumns);
    if (row == row_ && column == column_) return;
    row_ = row;
    column_ = column;
    ++revision_;
}

void TextScreen::showCursor(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    ++revision_;
}

void TextScreen::setCursorShape(int firstLine, int lastLine) {
    const CursorShape shape{std::clamp(firstLine, 0, 7), std::clamp(lastLine, 0, 7)};
    if (shape == shape_) return;
    shape_ = shape;
    ++revision_;
}

int TextScreen::cursorRow() const { return row_; }
int TextScreen::cursorColumn() const { return column_; }
bool TextScreen::cursorVisible() const { return cursorVisible_; }
CursorShape TextScreen::cursorShape() const { return shape_; }

std::uint8_t TextScreen::attributeAt(int row, int column) const {
    if (!onScreen(row, column)) return 0;
    return pages_[drawPage_][cellIndex(row, column)].attr;
}

std::uint8_t TextScreen::glyphAt(int row, int column) const {
    if (!onScreen(row, column)) return 0;
    return pages_[drawPage_][cellIndex(row, column)].glyph;
}

void TextScreen::write(std::string_view text) {
    for (char ch : text) {
        if (ch == '\n')
            lineEnd();
        else
            writeChar(static_cast<std::uint8_t>(ch));
    }
}

void TextScreen::writeChar(std::uint8_t glyph) {
    pages_[drawPage_][cellIndex(row_, column_)] = Cell{glyph, attr_};
    if (column_ < ScreenColumns) {
        ++column_;
    } else {
        // The last cell of row 25 wraps to its own row: the page never scrolls.
        column_ = 1;
        if (row_ < ScreenRows) ++row_;
    }
    // Raised even when the drawing page is hidden, since the shared cursor has moved.
    ++revision_;
}

void TextScreen::lineEnd() {
    column_ = 1;
    if (row_ < ScreenRows) ++row_;
    ++revision_;
}

VideoState TextScreen::videoState() const {
    return VideoState{ScreenColumns, visiblePage_};
}

bool TextScreen::monochrome() const { return monochrome_; }
int TextScreen::drawPage() const { return drawPage_; }
int TextScreen::visiblePage() const { return visiblePage_; }
// Clamps without counting a fault, so reading a page changes no state.
const Page& TextScreen::page(int n) const { return pages_[clampPage(n)]; }
std::uint64_t TextScreen::revision() const { return revision_; }

}  // namespace tavorin
