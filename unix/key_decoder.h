#pragma once
// Turns the bytes a terminal sends into KeyCodes and mouse reports, without
// any I/O: bytes go in with the time they were read, decoded input comes out.
// The terminal console runs exactly this on what it reads.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// How the terminal's bytes stand for characters: UTF-8, or one byte a
// character in code page 437 where the locale is not UTF-8.
enum class ByteEncoding { Utf8, Cp437 };

// The KeyCode of one typed character: Enter for CR and LF, Backspace for
// BS and DEL, controls as themselves, other characters by code page 437.
// Key::None when code page 437 lacks it, or has it only as the picture of a
// control code (U+2665 for code 3): a character typed is never a control key.
KeyCode keyOfCharacter(char32_t c);

// A key as the terminal's own description has it (kcuu1, kf1 ...): the
// bytes it sends, from Esc on, and the key they are.
struct TerminalKey {
    std::string bytes;
    KeyCode key = Key::None;
};

class KeyDecoder {
public:
    using Millis = std::int64_t;
    static constexpr Millis DefaultEscDelay = 25;
    // Numbers inside a sequence stop growing here.
    static constexpr int NumberLimit = 99999;

    // The terminal's own keys come first; what they leave out is read as
    // the common terminals send it (vt220, xterm, the Linux console).
    explicit KeyDecoder(ByteEncoding encoding = ByteEncoding::Utf8,
                        Millis escDelay = DefaultEscDelay,
                        const std::vector<TerminalKey>& terminalKeys = {});

    // Bytes as read from the terminal at time `now` (milliseconds on any
    // steady clock). A byte that is no character is ignored.
    void feed(std::string_view bytes, Millis now = 0);
    // When an Esc or a begun sequence is given up if nothing follows it;
    // -1 when nothing waits.
    Millis deadline() const;
    // Gives up what waits once its deadline has come: a lone Esc is the Esc
    // key, an unfinished sequence is dropped.
    void expire(Millis now);
    // The same at once: nothing more is coming.
    void flush();
    // True while an escape sequence has begun and not ended.
    bool inSequence() const { return !sequence_.empty() || discarding_; }

    bool empty() const { return out_.empty(); }
    DecodedInput next();

private:
    void feedCharacter(char32_t c);
    // The terminal's key that is exactly this sequence (Key::None for none),
    // and whether one of its keys is longer and begins with it.
    KeyCode terminalKey(std::u32string_view s, bool& longer) const;
    void finishSequence();
    void emitKey(KeyCode key);
    bool takesRawBytes() const;

    ByteEncoding encoding_;
    Millis escDelay_;
    Millis lastByteAt_ = 0;
    std::u32string sequence_;
    bool discarding_ = false;   // inside a sequence too long to keep
    std::string unfinished_;   // the start of a UTF-8 character cut by a read
    std::deque<DecodedInput> out_;
    std::vector<std::pair<std::u32string, KeyCode>> terminalKeys_;
};

}  // namespace tavorin
