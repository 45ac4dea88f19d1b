#include "unix/screen_writer.h"

#include <algorithm>

namespace tavorin {

namespace {

// The shortest of the candidates that the terminal has.
void keepShorter(std::string& best, const std::string& candidate) {
    if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = candidate;
}

std::string call(const std::function<std::string(int)>& f, int n) { return f ? f(n) : std::string(); }

// Unchanged cells from this column up to the next changed one in the row,
// if that comes within a few cells; 0 otherwise.
int gapBeforeChange(const Page& page, const Page& shown, int row, int column) {
    constexpr int LongestGap = 4;
    for (int k = 0; k <= LongestGap && column + k < ScreenColumns; ++k) {
        const int i = row * ScreenColumns + column + k;
        if (page[i] != shown[i]) return k;
    }
    return 0;
}

}  // namespace

TerminalPen ScreenWriter::penOf(std::uint8_t attr) const {
    const Rendition r = renditionOf(attr, caps_);
    TerminalPen pen;
    pen.known = true;
    if (!caps_.monochrome) {
        const auto colours = coloursOfPair(attr & 0x0F, (attr >> 4) & 0x07, caps_);
        pen.fg = colours[0];
        pen.bg = colours[1];
    }
    pen.bold = r.bold;
    pen.blink = r.blink;
    pen.reverse = r.reverse;
    return pen;
}

std::string ScreenWriter::setPen(const TerminalPen& pen) {
    if (pen_ == pen) return {};
    std::string out;
    TerminalPen now = pen_;
    // An attribute can only be turned off with all the others.
    const bool turnOff = !now.known || (now.bold && !pen.bold) || (now.blink && !pen.blink) ||
                         (now.reverse && !pen.reverse);
    if (turnOff) {
        out += codes_.plain;
        // Some terminals' "all off" ends the line-drawing set too.
        if (!codes_.lineDrawingOff.empty() &&
            codes_.plain.find(codes_.lineDrawingOff) != std::string::npos)
            lineDrawing_ = false;
        now = TerminalPen{true, -1, -1, false, false, false};
    }
    std::string colours;
    if (pen.fg >= 0 && pen.fg != now.fg) colours += call(codes_.foreground, pen.fg);
    if (pen.bg >= 0 && pen.bg != now.bg) colours += call(codes_.background, pen.bg);
    if (codes_.coloursFirst && !colours.empty()) {
        // What the colours turned off comes again after them.
        out += colours;
        colours.clear();
        now.bold = now.blink = now.reverse = false;
    }
    if (pen.bold && !now.bold) out += codes_.bold;
    if (pen.blink && !now.blink) out += codes_.blink;
    if (pen.reverse && !now.reverse) out += codes_.reverse;
    out += colours;
    pen_ = pen;
    return out;
}

std::string ScreenWriter::glyph(std::uint8_t g) {
    TerminalCodes::Glyph shape = codes_.glyph(g);
    std::string out;
    if (shape.lineDrawing != lineDrawing_) {
        out = shape.lineDrawing ? codes_.lineDrawingOn : codes_.lineDrawingOff;
        lineDrawing_ = shape.lineDrawing;
    }
    return out + shape.text;
}

std::string ScreenWriter::moveTo(int row, int column) {
    if (cursorKnown_ && row == cursorRow_ && column == cursorColumn_) return {};
    std::string best = codes_.moveTo(row, column);
    if (cursorKnown_ && row == cursorRow_) {
        keepShorter(best, call(codes_.moveToColumn, column));
        if (column > cursorColumn_) keepShorter(best, call(codes_.moveRight, column - cursorColumn_));
        if (column == 0) keepShorter(best, codes_.carriageReturn);
    }
    if (cursorKnown_ && column == cursorColumn_ && row != cursorRow_) {
        keepShorter(best, call(codes_.moveToRow, row));
    }
    cursorKnown_ = true;
    cursorRow_ = row;
    cursorColumn_ = column;
    return best;
}

bool setsAttributes(std::string_view bytes) {
    for (std::size_t at = bytes.find("\033["); at != std::string_view::npos; at = bytes.find("\033[", at + 2)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;:", at + 2);
        if (end == std::string_view::npos || bytes[end] != 'm') continue;
        std::string_view rest = bytes.substr(at + 2, end - at - 2);
        int skip = 0;   // the numbers of a 38 or 48 colour given with ';'
        while (true) {
            const std::size_t semicolon = rest.find(';');
            const std::string_view part = rest.substr(0, semicolon);
            int n = 0;
            for (const char ch : part.substr(0, part.find(':'))) n = std::min(n * 10 + (ch - '0'), 1000);
            if (skip > 0) {
                --skip;
                if (skip == 3 && n == 5) skip = 1;   // 38;5;n after 38;2;r;g;b was assumed
            } else if (n == 38 || n == 48) {
                if (part.find(':') == std::string_view::npos) skip = 4;
            } else if (!((n >= 30 && n <= 37) || n == 39 || (n >= 40 && n <= 47) || n == 49 ||
                         (n >= 90 && n <= 97) || (n >= 100 && n <= 107))) {
                return true;
            }
            if (semicolon == std::string_view::npos) break;
            rest.remove_prefix(semicolon + 1);
        }
    }
    return false;
}

std::string ScreenWriter::lastCell(const Page& page, int y, int x) {
    const Cell last = page[ScreenRows * ScreenColumns - 1];
    const Cell before = page[ScreenRows * ScreenColumns - 2];
    std::string out;
    if (!codes_.autoMarginsOff.empty() && !codes_.autoMarginsOn.empty()) {
        out = moveTo(y, x) + setPen(penOf(last.attr)) + codes_.autoMarginsOff + glyph(last.glyph) +
              codes_.autoMarginsOn;
    } else if (x > 0 && (!codes_.insertOne.empty() ||
                         (!codes_.insertModeOn.empty() && !codes_.insertModeOff.empty()))) {
        out = moveTo(y, x - 1) + setPen(penOf(last.attr)) + glyph(last.glyph);
        cursorKnown_ = false;
        out += moveTo(y, x - 1) + setPen(penOf(before.attr));
        if (!codes_.insertOne.empty())
            out += codes_.insertOne + glyph(before.glyph);
        else
            out += codes_.insertModeOn + glyph(before.glyph) + codes_.insertModeOff;
    }
    // Where the cursor stands now is the terminal's own business.
    cursorKnown_ = false;
    return out;
}

std::string ScreenWriter::placeCursor(int row, int column, int top, int left) {
    return moveTo(top + row - 1, left + column - 1);
}

std::string ScreenWriter::update(const Page& page, Page& shown, bool all, int top, int left,
                                 int terminalRows, int terminalColumns) {
    std::string out;
    // Runs of blanks at least this long are erased rather than written.
    constexpr int EraseRun = 6;
    for (int row = 0; row < ScreenRows; ++row) {
        const int y = top + row;
        for (int column = 0; column < ScreenColumns;) {
            const int i = row * ScreenColumns + column;
            if (!all && page[i] == shown[i]) {
                // A short gap of unchanged cells before the next change in
                // the row is written again when that is shorter than a move.
                const int gap = gapBeforeChange(page, shown, row, column);
                if (gap > 0 && cursorKnown_ && cursorRow_ == y && cursorColumn_ == left + column) {
                    std::string again;
                    const bool lineDrawing = lineDrawing_;
                    bool samePen = true;
                    for (int k = 0; k < gap && samePen; ++k) {
                        samePen = penOf(page[i + k].attr) == pen_;
                        again += glyph(page[i + k].glyph);
                    }
                    // Either way the cursor ends where the change begins.
                    const std::string move = moveTo(y, left + column + gap);
                    if (samePen && again.size() < move.size()) {
                        out += again;
                    } else {
                        lineDrawing_ = lineDrawing;
                        out += move;
                    }
                    column += gap;
                    continue;
                }
                ++column;
                continue;
            }
            const int x = left + column;
            // A terminal that wraps at once would scroll on its last cell:
            // it is filled another way, or left.
            if (codes_.autoMargins && !codes_.lateWrap && y == terminalRows - 1 &&
                x == terminalColumns - 1) {
                const std::string filled = column == ScreenColumns - 1 && row == ScreenRows - 1
                                               ? lastCell(page, y, x)
                                               : std::string();
                if (!filled.empty()) {
                    out += filled;
                    shown[i] = page[i];
                }
                ++column;
                continue;
            }
            out += moveTo(y, x);
            out += setPen(penOf(page[i].attr));
            // Blanks of the same colours from here, up to the last that changes.
            int run = 0;
            while (column + run < ScreenColumns && page[i + run] == Cell{' ', page[i].attr}) ++run;
            if (!all) {
                while (run > 0 && page[i + run - 1] == shown[i + run - 1]) --run;
            }
            if (run >= EraseRun && codes_.eraseKeepsColours && codes_.eraseChars &&
                !pen_.reverse) {
                const std::string erase = codes_.eraseChars(run);
                if (!erase.empty() && static_cast<int>(erase.size()) < run) {
                    // Erasing leaves the cursor where it is.
                    out += erase;
                    for (int k = 0; k < run; ++k) shown[i + k] = page[i + k];
                    column += run;
                    continue;
                }
            }
            out += glyph(page[i].glyph);
            shown[i] = page[i];
            ++column;
            ++cursorColumn_;
            // At the terminal's last column the cursor stays or wraps, as
            // the terminal has it.
            if (left + column >= terminalColumns) cursorKnown_ = false;
        }
    }
    return out;
}

}  // namespace tavorin
