#pragma once
// The one-line editor every typed date and year goes through, the prompt
// sequence around it, and the splitting of typed text into fields.

#include <array>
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

// The separators of a typed date: blank - / . , and backslash.
inline constexpr std::string_view DateSeparators = " -/.,\\";

// The first field of the text; the text keeps what follows the separators
// behind it. A run of separators counts as one, and those at either end are
// ignored.
std::string takeField(std::string& text, std::string_view separators);

// Twenty slots numbered 1 to 20.
struct FieldList {
    std::array<std::string, 20> slots;
    std::string& operator[](int slot) { return slots[static_cast<std::size_t>(slot - 1)]; }
    const std::string& operator[](int slot) const {
        return slots[static_cast<std::size_t>(slot - 1)];
    }
};

// Fills the slots from the first with the fields of a copy of the text, up
// to and including the first empty one; later slots keep their contents.
void splitFields(std::string_view text, std::string_view separators, FieldList& fields);

// Breaks the line at the last blank that leaves it at most width characters
// (a hard cut when there is none), pads it to exactly width and returns the
// rest without trailing blanks.
std::string wrapLine(std::string& line, int width);

}  // namespace tavorin
