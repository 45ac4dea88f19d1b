#pragma once
// The one-line editor every typed date and year goes through and the prompt
// sequence around it; the typed text is split into fields by words/fields.h.

#include <string>
#include <string_view>

#include "console/console.h"

namespace tavorin {

// Waits for a key and returns it (consumed).
KeyCode readKey(Console& console);

// The editor between keys. offset runs from 0 to the width; the width stands
// for the place just behind the last character.
struct EditorState {
    std::string text;
    std::string entry;   // the text as editing began; Esc brings it back
    int offset = 0;
    bool insert = false;
};

struct EditStep {
    bool done = false;   // Enter
    bool tone = false;   // the key meant nothing here, or typed behind the field
};

EditorState startEditing(std::string_view text);
// One key of the editor; the text keeps its length whatever the key.
EditStep applyEditKey(EditorState& state, KeyCode key);

// Cursor shapes as first and last scan line of the cell.
inline constexpr CursorShape InsertCursor{6, 7};
inline constexpr CursorShape OvertypeCursor{1, 7};

// Edits the text in place where the cursor stands, in the colours in force,
// until Enter. The text must be at least one character long. The cursor is
// left visible where it stood when Enter came.
void editField(Console& console, std::string& text);

// The field at (row, column) in bright white on black, edited; then the
// colours go back to bright white on blue.
void promptField(Console& console, int row, int column, std::string& text);

// Breaks the line at the last blank that leaves it at most width characters
// (a hard cut when there is none), pads it to exactly width and returns the
// rest without trailing blanks.
std::string wrapLine(std::string& line, int width);

}  // namespace tavorin
