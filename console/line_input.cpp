/*
 * Edits one fixed-width field on the screen and wraps text to a width. promptField sets colours
 * and cursor around editField, which redraws the field, reads a key and hands it to applyEditKey
 * until Enter. The key rules work on EditorState alone and touch no console.
 */
#include "console/line_input.h"

#include "console/colours.h"

namespace tavorin {

// pollKey also returns for the mouse or a resize, with Key::None, so the loop goes on until a real
// key comes.
KeyCode readKey(Console& console) {
    KeyCode key = Key::None;
    while (key == Key::None) key = console.pollKey();
    return key;
}

EditorState startEditing(std::string_view text) {
    EditorState state;
    state.text = std::string(text);
    // The opening text is kept so that Esc can bring it back.
    state.entry = state.text;
    return state;
}

// The text keeps its length whatever the key, and that length is the field's width. The offset
// runs from 0 to width; width itself means the last cell has just been typed in.
EditStep applyEditKey(EditorState& s, KeyCode key) {
    const int width = static_cast<int>(s.text.size());
    auto at = [](int i) { return static_cast<std::size_t>(i); };
    // Removing a character pulls a blank in at the end.
    auto removeAt = [&](int i) {
        s.text.erase(at(i), 1);
        s.text.push_back(' ');
    };

    EditStep step;
    switch (key) {
    case Key::Ins: s.insert = !s.insert; return step;
    case Key::Backspace:
        if (s.offset > 0) {
            removeAt(s.offset - 1);
            --s.offset;
        }
        return step;
    case Key::Del:
        // Just past the last cell there is no character to remove.
        if (s.offset < width) removeAt(s.offset);
        return step;
    case Key::Left:
        if (s.offset > 0) --s.offset;
        return step;
    case Key::Right:
        if (s.offset < width - 1) ++s.offset;
        return step;
    case Key::Enter: step.done = true; return step;
    case Key::Home: s.offset = 0; return step;
    case Key::End: s.offset = width > 0 ? width - 1 : 0; return step;
    case Key::CtrlY:
        s.text.assign(at(width), ' ');
        s.offset = 0;
        return step;
    case Key::Esc:
        s.text = s.entry;
        s.offset = 0;
        s.insert = true;
        return step;
    default: break;
    }

    // Control codes without a case above, and extended keys, which start at 256, only sound the
    // tone.
    if (key < 32 || key > 255) {
        step.tone = true;
        return step;
    }
    const char c = static_cast<char>(key);
    if (s.insert) {
        s.text.insert(at(s.offset < width ? s.offset : width), 1, c);
        // Cutting back to the width drops the last character: typing x at offset 1 of "abcd" gives
        // "axbc".
        s.text.resize(at(width));
    } else if (s.offset < width) {
        s.text[at(s.offset)] = c;
    }
    if (s.offset < width) {
        ++s.offset;
    } else {
        // The field is full up to the cursor, so the character was dropped and the tone says so.
        step.tone = true;
    }
    return step;
}

void editField(Console& console, std::string& text) {
    TextScreen& screen = console.screen();
    // The field starts where the cursor stands on entry; this must be read before the loop moves
    // it.
    const int row = screen.cursorRow();
    const int column = screen.cursorColumn();
    EditorState state = startEditing(text);

    for (;;) {
        screen.showCursor(false);
        screen.placeCursor(row, column);
        screen.write(state.text);
        screen.placeCursor(row, column + state.offset);
        const CursorShape shape = state.insert ? InsertCursor : OvertypeCursor;
        screen.setCursorShape(shape.firstLine, shape.lastLine);
        screen.showCursor(true);

        const EditStep step = applyEditKey(state, readKey(console));
        if (step.tone) console.tone();
        if (step.done) break;
    }
    // The caller's text changes only here, after Enter; Esc restores the opening text but stays in
    // the editor.
    text = state.text;
}

void promptField(Console& console, int row, int column, std::string& text) {
    TextScreen& screen = console.screen();
    setColours(screen, FieldColours);
    screen.placeCursor(row, column);
    screen.write(text);
    // Writing moved the cursor, and editField takes its position as the field's start.
    screen.placeCursor(row, column);
    std::string edited = text;
    editField(console, edited);
    text = edited;
    setColours(screen, PromptColours);
}

// Cuts line at the last blank that lets it fit, pads it to width and returns the remainder: at
// width 5, "abc defg" becomes "abc  " and "defg" comes back.
std::string wrapLine(std::string& line, int width) {
    if (width < 1) width = 1;
    const auto w = static_cast<std::size_t>(width);
    line.append(w, ' ');
    // 1-based positions; a position past the end reads as a blank.
    auto blankAt = [&](std::size_t pos) { return pos > line.size() || line[pos - 1] == ' '; };
    // The search starts one past the width, so a word ending exactly at the edge stays whole.
    std::size_t pos = w + 1;
    while (!blankAt(pos) && pos > 1) --pos;

    std::string rest;
    // No blank was found after the first character, so the text is cut at the width itself.
    if (pos == 1) {
        rest = line.size() > w ? line.substr(w) : std::string();
        line.resize(w);
    } else {
        rest = pos < line.size() ? line.substr(pos) : std::string();
        line.resize(pos - 1);
    }
    line.resize(w, ' ');
    const auto last = rest.find_last_not_of(' ');
    // Trailing blanks go, including the padding added above, so an empty result means nothing is
    // left to wrap.
    rest.erase(last == std::string::npos ? 0 : last + 1);
    return rest;
}

}  // namespace tavorin
