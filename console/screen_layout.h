#pragma once
// What every full screen shares: the framed 80 x 25 layout with its status
// row, centred lines, the "press any key" pause and the page stack that lets
// a pop-up appear over a screen and vanish without a redraw.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"

namespace tavorin {

// Today's date as the status row shows it, set once at start-up.
struct StatusTexts {
    std::string commonDate;
    std::string hebrewDate;
    std::string weekday;
};

// Box characters of the frame and the pop-up windows (code page 437).
namespace Box {
inline constexpr std::uint8_t SingleTopLeft = 218;
inline constexpr std::uint8_t SingleTopRight = 191;
inline constexpr std::uint8_t SingleBottomLeft = 192;
inline constexpr std::uint8_t SingleBottomRight = 217;
inline constexpr std::uint8_t SingleVertical = 179;
inline constexpr std::uint8_t DoubleTopLeft = 201;
inline constexpr std::uint8_t DoubleTopRight = 187;
inline constexpr std::uint8_t DoubleBottomLeft = 200;
inline constexpr std::uint8_t DoubleBottomRight = 188;
inline constexpr std::uint8_t DoubleHorizontal = 205;
inline constexpr std::uint8_t DoubleVertical = 186;
inline constexpr std::uint8_t TeeRight = 199;   // double vertical, single line to the right
inline constexpr std::uint8_t TeeLeft = 182;    // double vertical, single line to the left
inline constexpr std::uint8_t SingleHorizontal = 196;
}  // namespace Box

// Rows of the frame.
inline constexpr int TitleRow = 2;
inline constexpr int PromptRow = 22;
inline constexpr int StatusRow = 24;

// The whole frame and status row in bright white on blue, on the drawing page.
void drawMainFrame(Console& console, const StatusTexts& status);

// The text (at most 78 characters) centred in columns 2-79 of the row between
// fill characters, an odd fill going to the right; hides the cursor. Colours
// of KeepColour or more are left as they are.
void writeCentred(Console& console, std::string_view text, int row, int fg, int bg,
                  std::uint8_t fill);
inline void writeCentred(Console& console, std::string_view text, int row, ColourPair colours,
                         std::uint8_t fill) {
    writeCentred(console, text, row, colours.fg, colours.bg, fill);
}

// The column where a field of that width starts when writeCentred centres
// the prompt followed by the field.
constexpr int centredFieldColumn(std::string_view prompt, std::size_t width) {
    const int inside = ScreenColumns - 2;   // columns 2-79
    const int prompted = static_cast<int>(prompt.size());
    return 2 + (inside - prompted - static_cast<int>(width)) / 2 + prompted;
}

// "Press any key to proceed..." on row 22 until a key, then a blank row 22.
void pressAnyKeyPrompt(Console& console);

struct PushedPage {
    int covered = 0;   // the page under the pop-up
};

// Starts a pop-up page over the visible one: the visible page is copied one
// up and drawing goes there while the screen below stays shown. The caller
// shows it with setPages(covered + 1, covered + 1) once it is drawn. A
// monochrome display has its four pages as well: only its colours differ.
PushedPage pushPage(Console& console);

// Ends the topmost pop-up page: the page beneath comes back as it was. With
// page 0 visible, nothing happens.
void popPage(Console& console);

}  // namespace tavorin
