#pragma once
// Turns what a terminal sends into KeyCodes and mouse reports, without any
// I/O: characters and escape sequences go in, decoded input comes out.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"

namespace tavorin {

// A pointer report in terminal cells, counted from 1.
struct MouseReport {
    enum class Action { Move, Press, Release, WheelUp, WheelDown };
    Action action = Action::Move;
    int button = 0;   // 1 left, 2 middle, 3 right; 0 for none
    int x = 0;
    int y = 0;
};

struct DecodedInput {
    bool isMouse = false;
    KeyCode key = Key::None;
    MouseReport mouse{};
};

// The KeyCode of one typed character: Enter for CR and LF, Backspace for
// BS and DEL, controls as themselves, other characters by code page 437.
// Key::None when code page 437 lacks it.
KeyCode keyOfCharacter(char32_t c);

// The KeyCode of an extended key by its terminfo name, modifiers dropped
// ("kUP5" is Ctrl+Up, taken as Up). Key::None for names it does not know.
KeyCode keyOfTerminfoName(std::string_view name);

class KeyDecoder {
public:
    // One character as read from the terminal.
    void feed(char32_t c);
    // Raw bytes in UTF-8.
    void feedBytes(std::string_view bytes);
    // Nothing more came: a lone Esc is the Esc key, an unfinished sequence
    // is dropped.
    void flush();
    // True while an escape sequence has begun and not ended.
    bool inSequence() const { return !sequence_.empty(); }

    bool empty() const { return out_.empty(); }
    DecodedInput next();

private:
    void finishSequence();
    void emitKey(KeyCode key);

    std::u32string sequence_;
    std::deque<DecodedInput> out_;
    std::uint32_t utf8_ = 0;   // code point being gathered
    int utf8Left_ = 0;          // continuation bytes still expected
};

}  // namespace tavorin
