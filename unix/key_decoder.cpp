#include "unix/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "console/cp437.h"

namespace tavorin {

namespace {

constexpr char32_t Escape = 0x1B;
constexpr std::size_t MaxSequence = 32;   // longer than any key or report

struct NamedKey {
    char32_t final;
    KeyCode key;
};

// CSI and SS3 sequences that end in a letter: ESC [ A, ESC O A, ESC [ 1 ; 5 A.
constexpr std::array<NamedKey, 12> LetterKeys = {{
    // arrows
    {U'A', Key::Up},
    {U'B', Key::Down},
    {U'C', Key::Right},
    {U'D', Key::Left},
    // Home and End
    {U'H', Key::Home},
    {U'F', Key::End},
    // function keys F1-F4 (SS3 P..S, or CSI 1 ; m P..S)
    {U'P', Key::F1},
    {U'Q', Key::F(2)},
    {U'R', Key::F(3)},
    {U'S', Key::F(4)},
    // keypad Enter in application mode
    {U'M', Key::Enter},
    // Shift+Tab
    {U'Z', Key::Tab},
}};

// The numeric keypad in application mode, SS3 only: ESC O p is 0.
constexpr std::array<NamedKey, 17> KeypadKeys = {{
    {U'p', '0'}, {U'q', '1'}, {U'r', '2'}, {U's', '3'}, {U't', '4'},
    {U'u', '5'}, {U'v', '6'}, {U'w', '7'}, {U'x', '8'}, {U'y', '9'},
    {U'j', '*'}, {U'k', '+'}, {U'l', ','}, {U'm', '-'}, {U'n', '.'}, {U'o', '/'},
    {U'X', '='},
}};

struct NumberedKey {
    int number;
    KeyCode key;
};

// CSI n ~ sequences (vt220 and xterm numbering).
constexpr std::array<NumberedKey, 20> TildeKeys = {{
    {1, Key::Home}, {2, Key::Ins}, {3, Key::Del}, {4, Key::End},
    {5, Key::PgUp}, {6, Key::PgDn}, {7, Key::Home}, {8, Key::End},
    {11, Key::F(1)}, {12, Key::F(2)}, {13, Key::F(3)}, {14, Key::F(4)},
    {15, Key::F(5)}, {17, Key::F(6)}, {18, Key::F(7)}, {19, Key::F(8)},
    {20, Key::F(9)}, {21, Key::F(10)}, {23, Key::F11}, {24, Key::F12},
}};

// The numbers of a sequence, each held at NumberLimit however many digits
// it has.
std::vector<int> parameters(std::u32string_view body) {
    std::vector<int> out{0};
    for (char32_t c : body) {
        if (c >= U'0' && c <= U'9')
            out.back() = std::min(out.back() * 10 + static_cast<int>(c - U'0'),
                                  KeyDecoder::NumberLimit);
        else if (c == U';')
            out.push_back(0);
    }
    return out;
}

// A CSI or SS3 sequence is complete at its final byte.
bool sequenceComplete(std::u32string_view s) {
    if (s.size() < 2) return false;
    if (s[1] == U'O') return s.size() >= 3;
    if (s[1] != U'[') return true;
    if (s.size() == 3 && s[2] == U'[') return false;                 // ESC [ [ A (Linux console)
    if (s.size() >= 4 && s[2] == U'[') return true;
    if (s.size() >= 3 && s[2] == U'M') return s.size() >= 6;         // X10 mouse: 3 bytes follow
    if (s.size() < 3) return false;
    const char32_t last = s.back();
    return last >= 0x40 && last <= 0x7E && !(s.size() == 3 && last == U'<');
}

// The button byte both report forms share: bits 0-1 the button (3 for none),
// 32 motion, 64 the wheel.
MouseReport mouseReport(int b, int x, int y) {
    MouseReport r{MouseReport::Action::Press, (b & 3) + 1, x, y};
    if (b & 64) {
        r.action = (b & 1) ? MouseReport::Action::WheelDown : MouseReport::Action::WheelUp;
        r.button = 0;
    } else if (b & 32) {
        r.action = MouseReport::Action::Move;
        if ((b & 3) == 3) r.button = 0;
    }
    return r;
}

std::optional<MouseReport> sgrMouse(std::u32string_view s) {
    // ESC [ < b ; x ; y M (press, move) or m (release)
    const std::vector<int> p = parameters(s.substr(3, s.size() - 4));
    if (p.size() != 3) return std::nullopt;
    MouseReport r = mouseReport(p[0], p[1], p[2]);
    if (r.action == MouseReport::Action::Press && s.back() == U'm') {
        r.action = MouseReport::Action::Release;
    }
    return r;
}

// ESC [ M b x y, each byte 32 more than its value; button 3 is a release.
MouseReport x10Mouse(std::u32string_view s) {
    const int b = static_cast<int>(s[3]) - 32;
    MouseReport r = mouseReport(b, static_cast<int>(s[4]) - 32, static_cast<int>(s[5]) - 32);
    if (r.action == MouseReport::Action::Press && (b & 3) == 3) {
        r.action = MouseReport::Action::Release;
        r.button = 0;
    }
    return r;
}

KeyCode letterKey(char32_t final) {
    for (const NamedKey& k : LetterKeys)
        if (k.final == final) return k.key;
    return Key::None;
}

KeyCode ss3Key(char32_t final) {
    for (const NamedKey& k : KeypadKeys)
        if (k.final == final) return k.key;
    return letterKey(final);
}

}  // namespace

KeyCode keyOfCharacter(char32_t c) {
    switch (c) {
        case U'\r':
        case U'\n': return Key::Enter;
        case 0x08:
        case 0x7F: return Key::Backspace;
        case 0x00: return Key::None;
        default: break;
    }
    if (c < 0x20) return static_cast<KeyCode>(c);
    // A character is never a control key: the code page's pictures of the
    // control codes (the heart of Ctrl+C, the arrow of Esc) are typed as
    // nothing, as their codes are the controls' own.
    if (const auto code = unicodeToCp437(c); code && *code >= 0x20) return *code;
    return Key::None;
}

KeyDecoder::KeyDecoder(ByteEncoding encoding, Millis escDelay,
                       const std::vector<TerminalKey>& terminalKeys)
    : encoding_(encoding), escDelay_(escDelay) {
    for (const TerminalKey& k : terminalKeys) {
        // Only what begins with Esc and fits a sequence: a key sent as a
        // control byte (Backspace for Left) would take that control away.
        if (k.bytes.size() < 2 || k.bytes.size() > MaxSequence || k.bytes[0] != '\033' ||
            k.key == Key::None)
            continue;
        std::u32string bytes;
        for (const char ch : k.bytes) bytes += static_cast<char32_t>(static_cast<unsigned char>(ch));
        terminalKeys_.emplace_back(std::move(bytes), k.key);
    }
}

KeyCode KeyDecoder::terminalKey(std::u32string_view s, bool& longer) const {
    KeyCode exact = Key::None;
    longer = false;
    for (const auto& [bytes, key] : terminalKeys_) {
        if (bytes == s) {
            if (exact == Key::None) exact = key;
        } else if (bytes.size() > s.size() && bytes.compare(0, s.size(), s) == 0) {
            longer = true;
        }
    }
    return exact;
}

void KeyDecoder::emitKey(KeyCode key) {
    if (key != Key::None) out_.push_back(DecodedInput{false, key, {}});
}

// The three bytes after ESC [ M are raw numbers, not characters.
bool KeyDecoder::takesRawBytes() const {
    return sequence_.size() >= 3 && sequence_.size() < 6 && sequence_[1] == U'[' &&
           sequence_[2] == U'M';
}

void KeyDecoder::feed(std::string_view bytes, Millis now) {
    if (bytes.empty()) return;
    lastByteAt_ = now;
    std::string joined;
    if (!unfinished_.empty()) {
        joined = unfinished_;
        joined += bytes;
        bytes = joined;
        unfinished_.clear();
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (takesRawBytes()) {
            feedCharacter(b);
            ++i;
        } else if (encoding_ == ByteEncoding::Cp437) {
            feedCharacter(b < 0x80 ? char32_t{b} : Cp437ToUnicode[b]);
            ++i;
        } else if (utf8Unfinished(bytes, i)) {
            unfinished_ = bytes.substr(i);
            break;
        } else {
            const Utf8Char c = decodeUtf8(bytes, i);
            i += c.length;
            // A byte that is no UTF-8 (Latin-1, an 8-bit Alt key) means nothing.
            if (c.code == U'\uFFFD' && c.length == 1) continue;
            feedCharacter(c.code);
        }
    }
}

void KeyDecoder::feedCharacter(char32_t c) {
    if (discarding_) {
        // The rest of a sequence too long to be anything, up to its end.
        if (c != Escape) {
            if (c >= 0x40 && c <= 0x7E) discarding_ = false;
            return;
        }
        discarding_ = false;
    }
    if (sequence_.empty()) {
        if (c == Escape)
            sequence_.push_back(c);
        else
            emitKey(keyOfCharacter(c));
        return;
    }
    if (!terminalKeys_.empty()) {
        // The terminal's own keys: one that is complete and no longer one's
        // beginning is taken at once; a beginning waits for the rest.
        std::u32string candidate = sequence_;
        candidate += c;
        bool longer = false;
        const KeyCode key = terminalKey(candidate, longer);
        if (key != Key::None && !longer) {
            sequence_.clear();
            emitKey(key);
            return;
        }
        if (key != Key::None || longer) {
            sequence_ = std::move(candidate);
            return;
        }
    }
    if (sequence_.size() == 1 && c != U'[' && c != U'O') {
        // Esc followed by anything else: the Esc key, then that character.
        sequence_.clear();
        emitKey(Key::Esc);
        feedCharacter(c);
        return;
    }
    sequence_.push_back(c);
    if (sequenceComplete(sequence_)) finishSequence();
    else if (sequence_.size() > MaxSequence) {
        sequence_.clear();
        discarding_ = true;
    }
}

KeyDecoder::Millis KeyDecoder::deadline() const {
    return inSequence() ? lastByteAt_ + escDelay_ : -1;
}

void KeyDecoder::expire(Millis now) {
    if (inSequence() && now >= deadline()) flush();
}

void KeyDecoder::flush() {
    bool longer = false;
    if (sequence_.size() == 1) {
        emitKey(Key::Esc);
    } else if (const KeyCode key = terminalKey(sequence_, longer); key != Key::None) {
        // A key of the terminal's that a longer one begins with, and
        // nothing more came.
        emitKey(key);
    }
    sequence_.clear();
    unfinished_.clear();
    discarding_ = false;
}

void KeyDecoder::finishSequence() {
    const std::u32string s = std::move(sequence_);
    sequence_.clear();
    if (s[1] == U'O') {   // SS3: ESC O letter
        emitKey(ss3Key(s[2]));
        return;
    }
    if (s.size() == 4 && s[2] == U'[') {   // Linux console F1-F5: ESC [ [ A..E
        if (s[3] >= U'A' && s[3] <= U'E') emitKey(Key::F(static_cast<int>(s[3] - U'A') + 1));
        return;
    }
    if (s[2] == U'<') {
        if (const auto report = sgrMouse(s)) out_.push_back(DecodedInput{true, Key::None, *report});
        return;
    }
    if (s[2] == U'M' && s.size() == 6) {
        out_.push_back(DecodedInput{true, Key::None, x10Mouse(s)});
        return;
    }
    const char32_t final = s.back();
    const std::vector<int> p = parameters(std::u32string_view(s).substr(2, s.size() - 3));
    if (final == U'~') {
        for (const NumberedKey& k : TildeKeys)
            if (k.number == p[0]) emitKey(k.key);
        return;
    }
    emitKey(letterKey(final));
}

DecodedInput KeyDecoder::next() {
    if (out_.empty()) return {};
    DecodedInput input = out_.front();
    out_.pop_front();
    return input;
}

}  // namespace tavorin
