/*
 * Moves a marker beside the rows of a table already on the screen: chooseRow runs the choice and
 * calls back to repaint rows, and the code around it puts up the prompt, then blanks prompt and
 * marker.
 */
#include "screens/selection_bar.h"

#include <string>

#include "console/menu_mouse.h"

namespace tavorin {

namespace {

void paintAt(TextScreen& screen, int row, int column, ColourPair colours, std::string_view text) {
    screen.placeCursor(row, column);
    setColours(screen, colours);
    screen.write(text);
}

}  // namespace

int runSelectionBar(Console& console, const SelectionBarSettings& s, int first,
                    std::string_view prompt) {
    TextScreen& screen = console.screen();
    const int cursorRow = screen.cursorRow();
    const int cursorColumn = screen.cursorColumn();

    // One row stays blank under the table: 12 items from row 8 end at row 19, and the prompt
    // stands on row 21.
    const int promptRow = s.firstRow + s.count + 1;
    const int promptColumn = (80 - static_cast<int>(prompt.size())) / 2;
    if (!prompt.empty()) paintAt(screen, promptRow, promptColumn, s.prompt, prompt);

    // Esc returns no row, so the marker to wipe is remembered here.
    int last = 1;
    const int chosen = chooseRow(console, {s.count, first, {}}, [&](int row, bool marked) {
        paintAt(screen, s.firstRow + row - 1, s.column, marked ? s.marker : s.normal,
                marked ? ">>" : "  ");
        if (marked) last = row;
    });

    paintAt(screen, s.firstRow + last - 1, s.column, s.normal, "  ");
    if (!prompt.empty()) {
        paintAt(screen, promptRow, promptColumn, s.normal, std::string(prompt.size(), ' '));
    }
    screen.placeCursor(cursorRow, cursorColumn);
    return chosen;
}

}  // namespace tavorin
