/*
 * Draws the common frame and centred lines, and keeps pop-ups on a stack of video pages. pushPage
 * copies the visible page one up and directs drawing there; popPage steps back down to the page
 * beneath. The stack has no counter of its own: its depth is the number of the visible page.
 */
#include "console/screen_layout.h"

#include <string>

#include "console/colours.h"

namespace tavorin {

namespace {

constexpr int InsideWidth = ScreenColumns - 2;   // columns 2-79

std::string frameRow(std::uint8_t left, std::uint8_t inside, std::uint8_t right) {
    std::string row(ScreenColumns, static_cast<char>(inside));
    row.front() = static_cast<char>(left);
    row.back() = static_cast<char>(right);
    return row;
}

}  // namespace

void drawMainFrame(Console& console, const StatusTexts& status) {
    TextScreen& screen = console.screen();
    const std::string top = frameRow(Box::DoubleTopLeft, Box::DoubleHorizontal, Box::DoubleTopRight);
    const std::string rule = frameRow(Box::TeeRight, Box::SingleHorizontal, Box::TeeLeft);
    const std::string bottom =
        frameRow(Box::DoubleBottomLeft, Box::DoubleHorizontal, Box::DoubleBottomRight);
    const std::string side = frameRow(Box::DoubleVertical, ' ', Box::DoubleVertical);

    for (int row = 1; row <= ScreenRows; ++row) {
        screen.placeCursor(row, 1);
        setColours(screen, FrameColours);
        if (row == 1)
            screen.write(top);
        else if (row == 3 || row == 23)
            screen.write(rule);
        else if (row == ScreenRows)
            screen.write(bottom);
        else
            screen.write(side);
    }
    // This fills columns 2-79 of the row, so it must come before the two dates, which it would
    // otherwise blank out. They are written in the colours it sets.
    writeCentred(console, status.weekday, StatusRow, FrameColours, ' ');
    screen.placeCursor(StatusRow, 3);
    screen.write(status.commonDate);
    // Ends in column 78.
    screen.placeCursor(StatusRow, 79 - static_cast<int>(status.hebrewDate.size()));
    screen.write(status.hebrewDate);
}

// With 27 characters, 51 columns are left over: 25 go to the left, 26 to the right, and the text
// starts in column 27. Beyond 78 characters a fill count would turn negative, and the cast would
// make it a huge length.
void writeCentred(Console& console, std::string_view text, int row, int fg, int bg,
                  std::uint8_t fill) {
    TextScreen& screen = console.screen();
    const int n = static_cast<int>(text.size());
    const int left = (InsideWidth - n) / 2;
    const int right = InsideWidth - left - n;
    screen.placeCursor(row, 2);
    screen.showCursor(false);
    if (fg < KeepColour) screen.setForeground(fg);
    if (bg < KeepColour) screen.setBackground(bg);
    std::string line(static_cast<std::size_t>(left), static_cast<char>(fill));
    line += text;
    line.append(static_cast<std::size_t>(right), static_cast<char>(fill));
    screen.write(line);
}

void pressAnyKeyPrompt(Console& console) {
    writeCentred(console, "Press any key to proceed...", PromptRow, Colour::Keep, Colour::Keep, ' ');
    console.waitKey();
    // One blank with 38 before it and 39 after it clears all 78 columns inside the frame.
    writeCentred(console, " ", PromptRow, Colour::Keep, Colour::Keep, ' ');
}

PushedPage pushPage(Console& console) {
    TextScreen& screen = console.screen();
    const int p = screen.videoState().visiblePage;
    // The copy comes first, so that the pop-up is drawn over the picture it is to cover.
    screen.copyPage(p, p + 1);
    screen.setPages(p + 1, p);
    return PushedPage{p};
}

void popPage(Console& console) {
    TextScreen& screen = console.screen();
    // Goes by the visible page, so a page that was pushed but not yet shown does not count as the
    // topmost.
    const int p = screen.videoState().visiblePage;
    if (p == 0) return;
    // A mode set brings the page back; the colours in use stay as they were.
    const std::uint8_t attr = screen.currentAttribute();
    screen.setTextMode();
    screen.setPages(p - 1, p - 1);
    // Blink is bit 7 of the attribute but 16 added to the foreground here: 0x9E becomes foreground
    // 14 + 16 = 30 on background 1.
    screen.setColours((attr & 0x0F) + ((attr & 0x80) != 0 ? 16 : 0), (attr >> 4) & 0x07);
}

}  // namespace tavorin
