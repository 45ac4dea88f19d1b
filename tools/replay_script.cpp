/*
 * Turns a text script into events queued on a MemoryConsole. queueScript walks the text once from
 * left to right, dropping line ends, handing braced tokens to queueToken and pushing other
 * characters as keys. Events are pushed as they are met, so when a token is refused those before
 * it are already on the console, and the caller gets the refused text back to report.
 */
#include "tools/replay_script.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "console/cp437.h"
#include "unix/key_decoder.h"

namespace tavorin {

namespace {

// Ten days: more than any wait the program has, and the clock jumps.
constexpr double MaxWaitSeconds = 10 * 86400;

// Names match exactly, case included. The count must equal the number of entries: a larger one
// would leave a blank name at the end, and {} would then match it.
constexpr std::array<std::pair<std::string_view, KeyCode>, 14> NamedKeys{{
    {"Enter", Key::Enter}, {"Esc", Key::Esc},   {"Tab", Key::Tab},   {"Bksp", Key::Backspace},
    {"Up", Key::Up},       {"Down", Key::Down}, {"Left", Key::Left}, {"Right", Key::Right},
    {"Home", Key::Home},   {"End", Key::End},   {"PgUp", Key::PgUp}, {"PgDn", Key::PgDn},
    {"Ins", Key::Ins},     {"Del", Key::Del},
}};

// Succeeds only if the number takes up the whole text: "12x" fails though 12 has been stored, so
// look at the result before the value. A minus sign is read, a leading plus or blank is not.
template <typename T>
bool parseNumber(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::optional<KeyCode> functionKey(std::string_view name) {
    int n = 0;
    if (name.size() < 2 || name[0] != 'F' || !parseNumber(name.substr(1), n)) return {};
    // F0 and F13 parse as numbers and are refused here.
    if (n < 1 || n > 12) return {};
    return Key::F(n);
}

// One braced token; false when it means nothing.
bool queueToken(std::string_view token, MemoryConsole& console) {
    for (const auto& [name, key] : NamedKeys) {
        if (token == name) {
            console.pushKey(key);
            return true;
        }
    }
    if (const auto key = functionKey(token)) {
        console.pushKey(*key);
        return true;
    }
    // Letters become control codes by their place in the alphabet, A as 1 up to Z as 26. C would
    // be 3 but queues an abort instead of a key.
    if (token.size() == 6 && token.starts_with("Ctrl+") && token[5] >= 'A' && token[5] <= 'Z') {
        if (token[5] == 'C') console.pushAbort();
        else console.pushKey(static_cast<KeyCode>(token[5] - 'A' + 1));
        return true;
    }
    if (token == "Click") {
        console.pushClick();
        return true;
    }
    if (token == "Snap") {
        console.pushSnap();
        return true;
    }
    if (token.starts_with("Wait:")) {
        double seconds = 0;
        // Not-a-number fails both tests.
        if (!parseNumber(token.substr(5), seconds) || !(seconds >= 0 && seconds <= MaxWaitSeconds))
            return false;
        console.pushWait(seconds);
        return true;
    }
    if (token.starts_with("Mouse:")) {
        const auto args = token.substr(6);
        const auto comma = args.find(',');
        int dx = 0, dy = 0;
        // The comma is looked for first because both halves are cut at it: "-3,5" gives dx -3 and
        // dy 5.
        if (comma == std::string_view::npos || !parseNumber(args.substr(0, comma), dx) ||
            !parseNumber(args.substr(comma + 1), dy)) {
            return false;
        }
        console.pushMotion(dx, dy);
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> queueScript(std::string_view script, MemoryConsole& console) {
    std::size_t pos = 0;
    while (pos < script.size()) {
        const char c = script[pos];
        if (c == '\n' || c == '\r') {
            ++pos;
        } else if (c == '{' || c == '}') {
            // Tested before the search for a closing brace, so {{Up}} types the four characters
            // {Up} and does not press the Up key.
            if (pos + 1 < script.size() && script[pos + 1] == c) {   // {{ and }}
                console.pushKey(static_cast<KeyCode>(c));
                pos += 2;
                continue;
            }
            const auto close = script.find('}', pos);
            // A lone closing brace, or an opening one that is never closed, returns the rest of
            // the script from that brace on.
            if (c == '}' || close == std::string_view::npos) return std::string(script.substr(pos));
            const auto token = script.substr(pos + 1, close - pos - 1);
            if (!queueToken(token, console)) return "{" + std::string(token) + "}";
            pos = close + 1;
        } else {
            const auto [code, length] = decodeUtf8(script, pos);
            // Characters code page 437 lacks cannot be typed, and a
            // character is never a control key: as the terminal has them.
            if (const KeyCode key = keyOfCharacter(code); key != Key::None) console.pushKey(key);
            pos += length;
        }
    }
    return std::nullopt;
}

}  // namespace tavorin
