/*
 * Checks the field editor from the inside out: single keys on a bare EditorState, then whole
 * fields typed through a scripted console, and at the end the wrapping of long lines. A field
 * keeps the length of its entry text, so deleting fills with blanks at the end and inserting
 * pushes characters out. The scripted tests queue their keys before they call the editor, and the
 * last key is Enter because that is what ends the editing.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "scripted_console.h"

namespace tavorin {
namespace {

using testing::cells;
using testing::scriptedConsole;

// Short names for the insert flag, to keep the table in columns; Ins here is a bool and not the
// key Key::Ins.
constexpr bool Ovr = false;
constexpr bool Ins = true;

// Each row sets up a state, applies one key and compares everything that may change. Offsets count
// from 0, so in "abcde" the last character is at 4, and 5 is the place behind the field that
// typing at 4 leads to. There a further character is refused with a tone, while moving or deleting
// against an end stays silent.
TEST(EditorKeys, OneKeyFromAGivenState) {
    struct Case {
        const char* text;
        int offset;
        bool insert;
        KeyCode key;
        const char* wantText;
        int wantOffset;
        bool wantInsert;
        bool tone;
    } cases[] = {
        // text     off  mode key              -> text     off  mode tone
        // Ins toggles the mode
        {"abcde",   2,  Ovr, Key::Ins,          "abcde",   2,  Ins, false},
        {"abcde",   2,  Ins, Key::Ins,          "abcde",   2,  Ovr, false},
        // Backspace
        {"abcde",   0,  Ovr, Key::Backspace,    "abcde",   0,  Ovr, false},
        {"abcde",   2,  Ovr, Key::Backspace,    "acde ",   1,  Ovr, false},
        {"abcde",   5,  Ovr, Key::Backspace,    "abcd ",   4,  Ovr, false},
        // Del
        {"abcde",   1,  Ovr, Key::Del,          "acde ",   1,  Ovr, false},
        {"abcde",   4,  Ovr, Key::Del,          "abcd ",   4,  Ovr, false},
        {"abcde",   5,  Ovr, Key::Del,          "abcde",   5,  Ovr, false},
        // Left and Right stop at their ends; only typing goes behind the field
        {"abcde",   0,  Ovr, Key::Left,         "abcde",   0,  Ovr, false},
        {"abcde",   5,  Ovr, Key::Left,         "abcde",   4,  Ovr, false},
        {"abcde",   3,  Ovr, Key::Right,        "abcde",   4,  Ovr, false},
        {"abcde",   4,  Ovr, Key::Right,        "abcde",   4,  Ovr, false},
        {"abcde",   5,  Ovr, Key::Right,        "abcde",   5,  Ovr, false},
        {"a",       0,  Ovr, Key::Right,        "a",       0,  Ovr, false},
        // Home and End (End is the last character)
        {"abcde",   3,  Ovr, Key::Home,         "abcde",   0,  Ovr, false},
        {"abcde",   0,  Ovr, Key::End,          "abcde",   4,  Ovr, false},
        {"abcde",   5,  Ins, Key::End,          "abcde",   4,  Ins, false},
        // Ctrl+Y blanks the field
        {"abcde",   3,  Ins, Key::CtrlY,        "     ",   0,  Ins, false},
        // overtype typing
        {"abcde",   1,  Ovr, 'X',               "aXcde",   2,  Ovr, false},
        {"abcde",   4,  Ovr, 'X',               "abcdX",   5,  Ovr, false},
        {"abcde",   5,  Ovr, 'X',               "abcde",   5,  Ovr, true},
        {"abcde",   0,  Ovr, ' ',               " bcde",   1,  Ovr, false},
        {"abcde",   0,  Ovr, 0xE0,              "\xE0" "bcde", 1, Ovr, false},
        {"abcde",   0,  Ovr, 0xFF,              "\xFF" "bcde", 1, Ovr, false},
        // insert typing pushes the last character out
        {"abcde",   1,  Ins, 'X',               "aXbcd",   2,  Ins, false},
        {"abcde",   4,  Ins, 'X',               "abcdX",   5,  Ins, false},
        {"abcde",   5,  Ins, 'X',               "abcde",   5,  Ins, true},
        // keys that mean nothing sound the tone
        {"abcde",   2,  Ovr, Key::Tab,          "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ovr, Key::Up,           "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ovr, Key::Down,         "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ovr, Key::PgUp,         "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ovr, Key::PgDn,         "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ovr, Key::F1,           "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ovr, Key::F12,          "abcde",   2,  Ovr, true},
        {"abcde",   2,  Ins, 1,                 "abcde",   2,  Ins, true},   // Ctrl+A
        {"abcde",   2,  Ovr, 26,                "abcde",   2,  Ovr, true},   // Ctrl+Z
        {"abcde",   2,  Ovr, 31,                "abcde",   2,  Ovr, true},
    };
    for (const Case& c : cases) {
        // The offset and the mode are overwritten after the start, so a row can begin in a state
        // that would otherwise take several keys to reach.
        EditorState s = startEditing(c.text);
        s.offset = c.offset;
        s.insert = c.insert;
        const EditStep step = applyEditKey(s, c.key);
        const std::string where = std::string(c.text) + " @" + std::to_string(c.offset) +
                                  " key " + std::to_string(c.key);
        EXPECT_EQ(s.text, c.wantText) << where;
        EXPECT_EQ(s.offset, c.wantOffset) << where;
        EXPECT_EQ(s.insert, c.wantInsert) << where;
        EXPECT_EQ(step.tone, c.tone) << where;
        // No row uses Enter, and no other key may end the editing.
        EXPECT_FALSE(step.done) << where;
    }
}

TEST(EditorKeys, EnterEndsAndEscBringsBackTheEntryText) {
    EditorState s = startEditing("01-01-2000");
    // Step by step: two overtyped nines give "99-01-2000" with the offset at 2, Del takes out the
    // dash and leaves a blank at the end, Ins switches the mode, and x pushes that blank out
    // again.
    for (KeyCode k : {KeyCode{'9'}, KeyCode{'9'}, Key::Del, Key::Ins, KeyCode{'x'}}) applyEditKey(s, k);
    EXPECT_EQ(s.text, "99x01-2000");
    // Leaves insert mode on purpose, so that the insert mode found after Esc can only have come
    // from Esc itself.
    EXPECT_FALSE(applyEditKey(s, Key::Ins).done);   // back to overtype
    const EditStep esc = applyEditKey(s, Key::Esc);
    EXPECT_FALSE(esc.done);
    EXPECT_EQ(s.text, "01-01-2000");
    EXPECT_EQ(s.offset, 0);
    EXPECT_TRUE(s.insert);
    // Esc restores the text but goes on editing; Enter is still needed to finish.
    EXPECT_TRUE(applyEditKey(s, Key::Enter).done);
}

// What can be seen from outside once a field has been edited: the text handed back, the cursor,
// the tones and the ten screen cells from the field's first column on.
struct Edited {
    std::string text;
    int cursorColumn;
    CursorShape shape;
    bool cursorVisible;
    int tones;
    std::string shown;
};

// The keys have to be queued first, as editField returns only after Enter. The cursor must also be
// placed beforehand, because the call is given no position and the field starts where the cursor
// stands.
Edited edit(std::string text, const std::vector<KeyCode>& keys) {
    auto console = scriptedConsole();
    for (KeyCode k : keys) console->pushKey(k);
    console->screen().placeCursor(10, 20);
    editField(*console, text);
    const TextScreen& s = console->screen();
    EXPECT_EQ(s.cursorRow(), 10);
    return {text, s.cursorColumn(), s.cursorShape(), s.cursorVisible(), console->tones(),
            cells(*console, 10, 20, 29)};
}

TEST(EditField, CursorShapesTonesAndTheTextOnScreen) {
    // The field starts at column 20, so two typed characters leave the cursor at 22.
    const Edited overtype = edit("01-01-2000", {'1', '2', Key::Enter});
    EXPECT_EQ(overtype.text, "12-01-2000");
    EXPECT_EQ(overtype.cursorColumn, 22);
    EXPECT_EQ(overtype.shape, OvertypeCursor);
    EXPECT_TRUE(overtype.cursorVisible);
    EXPECT_EQ(overtype.shown, "12-01-2000");

    // The x moves everything right by one and the last 0 falls out, since the field cannot grow.
    const Edited insert = edit("01-01-2000", {Key::Ins, 'x', Key::Enter});
    EXPECT_EQ(insert.text, "x01-01-200");
    EXPECT_EQ(insert.cursorColumn, 21);
    EXPECT_EQ(insert.shape, InsertCursor);

    // Esc undoes the 9, returns to the first column and shows the insert cursor, though the field
    // began in overtype.
    const Edited esc = edit("01-01-2000", {'9', Key::Esc, Key::Enter});
    EXPECT_EQ(esc.text, "01-01-2000");
    EXPECT_EQ(esc.cursorColumn, 20);
    EXPECT_EQ(esc.shape, InsertCursor);

    // End goes to the last digit, and 5 replaces the 0 and moves behind the field. The 6 finds no
    // room and Tab has no meaning here, which makes the two tones.
    const Edited full = edit("1990", {Key::End, '5', '6', Key::Tab, Key::Enter});
    EXPECT_EQ(full.text, "1995");
    EXPECT_EQ(full.cursorColumn, 24);   // behind the field
    EXPECT_EQ(full.tones, 2);
    // Only four columns belong to this field; the other six cells read by edit() lie beyond it.
    EXPECT_EQ(full.shown.substr(0, 4), "1995");
}

TEST(PromptField, EditsInBrightWhiteOnBlackAndEndsOnBlue) {
    auto console = scriptedConsole();
    console->pushText("5751");
    console->pushKey(Key::Enter);
    std::string year = "1990";
    promptField(*console, 9, 40, year);
    EXPECT_EQ(year, "5751");
    EXPECT_EQ(cells(*console, 9, 40, 43), "5751");
    // The high digit is the background and the low one the foreground: 0x0F is 15 on 0, and 0x1F
    // below is 15 on 1. The typed cells keep the first, while the second is the colour left set
    // for whatever is written next.
    EXPECT_EQ(testing::visibleAttr(*console, 9, 40), 0x0F);
    EXPECT_EQ(console->screen().currentAttribute(), 0x1F);
}

TEST(ReadKey, WaitsOutEmptyPolls) {
    auto console = scriptedConsole();
    // The wait makes polls come back without a key; readKey has to keep polling through them and
    // not return Key::None.
    console->pushWait(0.5);
    console->pushKey(Key::F1);
    EXPECT_EQ(readKey(*console), Key::F1);
    EXPECT_TRUE(console->scriptEmpty());
}

TEST(WrapLine, BreaksAtTheLastBlankThatFits) {
    // 40 + 1 + 34 + 1 characters, so at width 75 only the blank at the end sticks out. It is
    // swallowed as the break, and no empty extra line follows.
    const std::string seventySix = std::string(40, 'a') + " " + std::string(34, 'b') + " ";
    ASSERT_EQ(seventySix.size(), 76u);
    struct Case {
        std::string line;
        int width;
        std::string wantLine;
        std::string wantRest;
    } cases[] = {
        {seventySix, 75, seventySix.substr(0, 75), ""},
        {"hello world", 8, "hello   ", "world"},
        {"short", 10, "short     ", ""},
        {"", 5, "     ", ""},
        {"abcdefghij", 4, "abcd", "efghij"},      // no blank: a hard cut
        {"ab cdefghij", 4, "ab  ", "cdefghij"},
        {"abcd efgh", 4, "abcd", "efgh"},        // the blank just behind the width
        {"ab   cd", 2, "ab", "  cd"},            // leading blanks of the rest stay
        {" abcdef", 3, " ab", "cdef"},           // only position 1 is blank: cut
        {"one two three four", 9, "one two  ", "three four"},
    };
    // wrapLine shortens the line in place, pads it to the width and returns the rest. In "hello
    // world" at width 8 the last usable blank is the sixth character: "hello" gets three blanks,
    // the break blank goes, and "world" is left. One blank is dropped for each break, so "ab   cd"
    // keeps two of its three in the rest. A blank in the very first position is no break, as it
    // would leave an empty line.
    for (const Case& c : cases) {
        std::string line = c.line;
        const std::string rest = wrapLine(line, c.width);
        EXPECT_EQ(line, c.wantLine) << '"' << c.line << '"';
        EXPECT_EQ(rest, c.wantRest) << '"' << c.line << '"';
    }
}

}  // namespace
}  // namespace tavorin
