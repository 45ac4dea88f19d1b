#include "screens/title_screen.h"

#include <array>
#include <string>

#include "console/report.h"
#include "screens/run_state.h"
#include "words/version.h"

namespace tavorin {

namespace {

// A rectangle of one colour: blanks in a background colour, or full blocks
// for the bright colours, which a background cannot show.
struct Region {
    int top, bottom, left, right;
    int colour;
};

constexpr std::uint8_t FullBlock = 219;

// Inside the frame, back to front: blue ground, then the plaque's nested
// rectangles.
constexpr std::array<Region, 14> Plaque{{
    {3, 23, 3, 78, Colour::Blue},
    {5, 21, 17, 63, Colour::LightBlue},        // outer band
    {6, 20, 20, 60, Colour::Yellow},           // field
    {7, 7, 24, 25, Colour::Grey},              // corner ornaments
    {7, 7, 55, 56, Colour::Grey},
    {19, 19, 24, 25, Colour::Grey},
    {19, 19, 55, 56, Colour::Grey},
    {8, 8, 23, 26, Colour::Grey},
    {8, 8, 54, 57, Colour::Grey},
    {18, 18, 23, 26, Colour::Grey},
    {18, 18, 54, 57, Colour::Grey},
    {9, 17, 23, 26, Colour::BrightWhite},      // upright bars
    {9, 17, 54, 57, Colour::BrightWhite},
    {9, 17, 27, 53, Colour::White},            // panel
}};

// A text on the panel, black on white.
struct PanelText {
    int row, column;
    std::string_view text;
};

// The title: a T three rows high in line-drawing characters, the other
// letters as capitals on the middle row.
constexpr std::array<PanelText, 6> Lettering{{
    {10, 29, "\xD5\xD1\xB8"},                  // ╒╤╕
    {11, 29, " \xB3  A  V  O  R  I  N"},       //  │
    {12, 29, " \xCF "},                        //  ╧
    {13, 39, "by"},
    {14, 35, "TAVORIN developers"},
    {17, 34, "Tishri 1, 5750"},
}};

void writeRow(TextScreen& screen, int row, std::uint8_t first, std::uint8_t second,
              std::uint8_t middle, std::uint8_t secondLast, std::uint8_t last) {
    screen.placeCursor(row, 1);
    screen.writeChar(first);
    if (second != 0) screen.writeChar(second);
    const int inner = second != 0 ? 76 : 78;
    for (int i = 0; i < inner; ++i) screen.writeChar(middle);
    if (secondLast != 0) screen.writeChar(secondLast);
    screen.writeChar(last);
}

void drawFrame(TextScreen& screen) {
    setColours(screen, FrameColours);
    writeRow(screen, 1, 201, 0, 203, 0, 187);           // ╔╦╦╦╗
    writeRow(screen, 2, 204, 206, 202, 206, 185);       // ╠╬╩╩╬╣
    for (int row = 3; row <= 23; ++row) {
        screen.placeCursor(row, 1);
        screen.write("\xCC\xB9");                       // ╠╣
        screen.placeCursor(row, 79);
        screen.write("\xCC\xB9");
    }
    writeRow(screen, 24, 204, 206, 203, 206, 185);      // ╠╬╦╦╬╣
    writeRow(screen, 25, 200, 0, 202, 0, 188);          // ╚╩╩╩╝
}

}  // namespace

void showTitleScreen(Console& console) {
    TextScreen& screen = console.screen();
    screen.showCursor(false);
    drawFrame(screen);
    for (const Region& r : Plaque) {
        const bool bright = r.colour >= 8;
        const auto glyph = static_cast<char>(bright ? FullBlock : ' ');
        screen.setColours(bright ? r.colour : Colour::Black, bright ? r.colour - 8 : r.colour);
        for (int row = r.top; row <= r.bottom; ++row) {
            screen.placeCursor(row, r.left);
            screen.write(std::string(static_cast<std::size_t>(r.right - r.left + 1), glyph));
        }
    }
    setColours(screen, ResultColours);
    for (const PanelText& t : Lettering) {
        screen.placeCursor(t.row, t.column);
        screen.write(t.text);
    }
    screen.placeCursor(16, 35);
    screen.write(formatTemplate(VersionTemplate, {VersionNumber}));
}

}  // namespace tavorin
