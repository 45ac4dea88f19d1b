#pragma once
// The bytes that change what a terminal shows from one page to the next:
// only the cells that differ, the shortest cursor move the terminal offers
// to reach each run of them, and only the parts of the rendition that
// change. No terminal library here: the terminal console hands in its
// terminal's control strings, worked out once.

#include <functional>
#include <string>
#include <string_view>

#include "unix/rendition.h"
#include "console/text_screen.h"

namespace tavorin {

// A terminal's control strings. A missing one is empty, or a function that
// gives an empty string; rows and columns count from 0.
struct TerminalCodes {
    std::function<std::string(int row, int column)> moveTo;   // required
    std::function<std::string(int column)> moveToColumn;
    std::function<std::string(int row)> moveToRow;
    std::function<std::string(int count)> moveRight;
    std::function<std::string(int count)> eraseChars;   // blanks in the current colours
    std::function<std::string(int colour)> foreground;
    std::function<std::string(int colour)> background;
    std::string carriageReturn;
    std::string plain;      // every attribute off
    std::string bold;
    std::string blink;
    std::string reverse;
    // How the glyph of a code page 437 byte is sent: its bytes, and whether
    // they are meant in the line-drawing set, which these two switch.
    struct Glyph {
        std::string text;
        bool lineDrawing = false;
    };
    std::function<Glyph(std::uint8_t glyph)> glyph;
    std::string lineDrawingOn;
    std::string lineDrawingOff;
    bool autoMargins = false;       // writing the last column wraps
    bool lateWrap = false;          // ... only once the next character comes
    bool eraseKeepsColours = false; // erased cells take the current background
    // The colour strings turn attributes off too (linux-16color's background
    // ends blink): colours go first, then the attributes.
    bool coloursFirst = false;
    // The ways to fill the last cell of a terminal that wraps at once there:
    // auto margins off for it, or the cell written one to the left and the
    // one before it inserted, which pushes it into place.
    std::string autoMarginsOff;     // rmam
    std::string autoMarginsOn;      // smam
    std::string insertOne;          // ich1, or ich with 1: a blank in, then the character
    std::string insertModeOn;       // smir
    std::string insertModeOff;      // rmir
};

// Whether control bytes set an attribute besides colours: an SGR parameter
// that is no colour (linux-16color's background sends 25, blink off).
bool setsAttributes(std::string_view bytes);

// What the terminal shows now, as far as the writer knows it.
struct TerminalPen {
    bool known = false;
    short fg = -1;
    short bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const TerminalPen&, const TerminalPen&) = default;
};

class ScreenWriter {
public:
    ScreenWriter(TerminalCodes codes, DisplayCaps caps) : codes_(std::move(codes)), caps_(caps) {}

    // The page drawn at rows top.., columns left.. of a terminal of the given
    // size, over `shown` (which it then equals). With `all` every cell is
    // sent, as after a clear.
    std::string update(const Page& page, Page& shown, bool all, int top, int left,
                       int terminalRows, int terminalColumns);
    // The cursor to a cell of the page (1-based, as the text screen counts).
    std::string placeCursor(int row, int column, int top, int left);
    // After anything else wrote to the terminal: assume nothing.
    void forget() {
        pen_ = {};
        cursorKnown_ = false;
        lineDrawing_ = false;   // the writer before it leaves the set off
    }
    // The pen for cells in this attribute, as the terminal would need it.
    TerminalPen penOf(std::uint8_t attr) const;
    // The bytes that set the pen.
    std::string setPen(const TerminalPen& pen);

private:
    std::string moveTo(int row, int column);
    std::string glyph(std::uint8_t g);
    // The page's last cell at the terminal's last one, where writing it
    // would wrap and scroll; empty where the terminal has no way.
    std::string lastCell(const Page& page, int y, int x);

    TerminalCodes codes_;
    DisplayCaps caps_;
    TerminalPen pen_;
    bool cursorKnown_ = false;
    bool lineDrawing_ = false;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
};

}  // namespace tavorin
