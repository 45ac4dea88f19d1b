#pragma once
// The 80 x 25 colour text display, emulated in memory: four pages of cells,
// each a code page 437 byte and a PC colour attribute (bits 0-3 foreground,
// 4-6 background, 7 blink). Only the terminal console knows how a page
// reaches a real terminal.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavorin {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;
inline constexpr int PageCount = 4;

// A colour argument of this value or more leaves that colour unchanged.
inline constexpr int KeepColour = 32;

struct Cell {
    std::uint8_t glyph = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

using Page = std::array<Cell, ScreenRows * ScreenColumns>;

struct VideoState {
    int columns = 80;
    int visiblePage = 0;
};

struct CursorShape {
    int firstLine = 6;
    int lastLine = 7;
    friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

class TextScreen {
public:
    explicit TextScreen(bool monochrome = false);

    // Text mode, 80 columns: drawing and visible page 0, colours white on black.
    void setTextMode();
    void setPages(int drawPage, int visiblePage);
    void copyPage(int from, int to);
    // Clears the drawing page in the current background; cursor to 1,1.
    void clear();

    // Foreground 0-31 (16 or more blinks), background 0-7; KeepColour or more
    // leaves that colour as it is.
    void setForeground(int fg);
    void setBackground(int bg);
    void setColours(int fg, int bg);
    std::uint8_t currentAttribute() const;

    // Rows and columns count from 1.
    void placeCursor(int row, int column);
    void showCursor(bool visible);
    void setCursorShape(int firstLine, int lastLine);
    int cursorRow() const;
    int cursorColumn() const;
    bool cursorVisible() const;
    CursorShape cursorShape() const;

    // Attribute and glyph of a cell of the drawing page.
    std::uint8_t attributeAt(int row, int column) const;
    std::uint8_t glyphAt(int row, int column) const;

    // Writes code page 437 text at the cursor in the current colours and
    // advances it; '\n' is a line end (column 1 of the next row). The page
    // never scrolls: past the last cell the cursor stays on row 25.
    void write(std::string_view text);
    void writeChar(std::uint8_t glyph);
    void lineEnd();

    VideoState videoState() const;
    bool monochrome() const;
    int drawPage() const;
    int visiblePage() const;
    const Page& page(int n) const;

    // Changes whenever what the visible page shows (cells, cursor) may have
    // changed; the terminal console repaints only when it moves.
    std::uint64_t revision() const;

    // Requests for a page outside 0 to 3, which are clamped; a sound page
    // stack makes none.
    int pageFaults() const { return pageFaults_; }

private:
    int checkedPage(int n);

    std::array<Page, PageCount> pages_{};
    bool monochrome_;
    int drawPage_ = 0;
    int visiblePage_ = 0;
    int row_ = 1;
    int column_ = 1;
    bool cursorVisible_ = true;
    CursorShape shape_{};
    std::uint8_t attr_ = 0x07;
    std::uint64_t revision_ = 0;
    int pageFaults_ = 0;
};

}  // namespace tavorin
