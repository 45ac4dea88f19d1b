#include "screens/selection_bar.h"

#include <string>

#include "console/menu_mouse.h"

namespace tavorin {

namespace {

void paintAt(TextScreen& screen, int row, int column, int fg, int bg, std::string_view text) {
    screen.placeCursor(row, column);
    screen.setColours(fg, bg);
    screen.write(text);
}

}  // namespace

void runSelectionBar(Console& console, SelectionBarSettings& s, std::string_view prompt) {
    TextScreen& screen = console.screen();
    const int cursorRow = screen.cursorRow();
    const int cursorColumn = screen.cursorColumn();

    const int promptRow = s.firstRow + s.count + 1;
    const int promptColumn = (80 - static_cast<int>(prompt.size())) / 2;
    if (!prompt.empty()) paintAt(screen, promptRow, promptColumn, s.promptFg, s.promptBg, prompt);

    int c = (s.choice >= 1 && s.choice <= s.count) ? s.choice : 1;
    // The marker is up before the first poll, which shows it.
    paintAt(screen, s.firstRow + c - 1, s.column, s.markerFg, s.markerBg, ">>");
    int p = c;
    // The choice starts afresh: an arrow typed ahead must not return the row
    // the bar was started on.
    s.choice = 0;
    MenuMouse mouse(console);

    while (s.choice == 0) {
        c = mouse.follow(c, s.count);

        const KeyCode k = mouse.pollKey();
        if (k == Key::Up) {
            if (c > 1) --c;
        } else if (k == Key::Down) {
            if (c < s.count) ++c;
        } else if (k == Key::Enter) {
            s.choice = static_cast<std::int16_t>(c);
        } else {
            s.choice = k == Key::Esc ? -1 : 0;
        }

        if (mouse.leftPressed()) s.choice = static_cast<std::int16_t>(c);

        if (p != c) {
            paintAt(screen, s.firstRow + p - 1, s.column, s.normalFg, s.normalBg, "  ");
            paintAt(screen, s.firstRow + c - 1, s.column, s.markerFg, s.markerBg, ">>");
            p = c;
        }
    }

    paintAt(screen, s.firstRow + c - 1, s.column, s.normalFg, s.normalBg, "  ");
    if (!prompt.empty()) {
        paintAt(screen, promptRow, promptColumn, s.normalFg, s.normalBg,
                std::string(prompt.size(), ' '));
    }
    screen.placeCursor(cursorRow, cursorColumn);
}

}  // namespace tavorin
