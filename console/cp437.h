#pragma once
// Code page 437 as Unicode: one printable glyph for every one of the 256
// codes, so a cell never turns into a control byte on its way out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

// The glyph each code shows on the PC screen. Code 0 shows as a blank.
inline constexpr std::array<char32_t, 256> Cp437ToUnicode = {
    //  0/8      1/9      2/A      3/B      4/C      5/D      6/E      7/F
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',  // 00
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',  // 08
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',  // 10
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',  // 18
    U' ',  U'!',  U'"',  U'#',  U'$',  U'%',  U'&',  U'\'',                                  // 20
    U'(',  U')',  U'*',  U'+',  U',',  U'-',  U'.',  U'/',                                   // 28
    U'0',  U'1',  U'2',  U'3',  U'4',  U'5',  U'6',  U'7',                                   // 30
    U'8',  U'9',  U':',  U';',  U'<',  U'=',  U'>',  U'?',                                   // 38
    U'@',  U'A',  U'B',  U'C',  U'D',  U'E',  U'F',  U'G',                                   // 40
    U'H',  U'I',  U'J',  U'K',  U'L',  U'M',  U'N',  U'O',                                   // 48
    U'P',  U'Q',  U'R',  U'S',  U'T',  U'U',  U'V',  U'W',                                   // 50
    U'X',  U'Y',  U'Z',  U'[',  U'\\', U']',  U'^',  U'_',                                   // 58
    U'`',  U'a',  U'b',  U'c',  U'd',  U'e',  U'f',  U'g',                                   // 60
    U'h',  U'i',  U'j',  U'k',  U'l',  U'm',  U'n',  U'o',                                   // 68
    U'p',  U'q',  U'r',  U's',  U't',  U'u',  U'v',  U'w',                                   // 70
    U'x',  U'y',  U'z',  U'{',  U'|',  U'}',  U'~',  U'\u2302',                              // 78
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 88
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',  // 98
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A8
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',  // B8
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',  // C8
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',  // D8
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',  // E8
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',  // F8
};

// A readable ASCII stand-in for every code, for a terminal that can show
// nothing else: letters without their accents, the nearest sign otherwise.
inline constexpr std::array<char, 256> Cp437ToAscii = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : ' ';
    constexpr std::string_view Low =      // 00-1F
        " @@v+++*" "#o#oodd*" "><|!PS-|" "^v><L-^v";
    constexpr std::string_view High =     // 80-FF
        "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--//!<>" "::#|++++++|+++++"
        "++++-+++++++" "+=++" "+++++++++++#####" "aBGpSsmtFTOd8pen" "=+><()/~o..Vn2# ";
    static_assert(Low.size() == 0x20 && High.size() == 0x80);
    for (std::size_t i = 0; i < Low.size(); ++i) t[i] = Low[i];
    for (std::size_t i = 0; i < High.size(); ++i) t[0x80 + i] = High[i];
    t[0x7F] = '^';
    return t;
}();

// The code page 437 code of a typed character, if the code page has it.
// Control characters have no code here: the key decoder handles them.
constexpr std::optional<std::uint8_t> unicodeToCp437(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return std::nullopt;
    if (c == U'\u03B2') return 225;   // beta, which the sharp s stands for
    for (int code = 128; code < 256; ++code)
        if (Cp437ToUnicode[code] == c) return static_cast<std::uint8_t>(code);
    for (int code = 1; code < 32; ++code)
        if (Cp437ToUnicode[code] == c) return static_cast<std::uint8_t>(code);
    if (c == U'\u2302') return 127;
    return std::nullopt;
}

// Appends the UTF-8 form of one code point.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The bytes a UTF-8 sequence takes, from its first byte; 0 for a byte that
// cannot begin one.
constexpr std::size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

// The code point of the UTF-8 sequence at pos and the bytes it takes; a
// broken sequence (cut short, overlong, a surrogate, past U+10FFFF) is one
// byte of U+FFFD.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
};
inline Utf8Char decodeUtf8(std::string_view s, std::size_t pos) {
    constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const auto b = static_cast<unsigned char>(s[pos]);
    const std::size_t length = utf8Length(b);
    if (length == 1) return {b, 1};
    if (length == 0 || pos + length > s.size()) return {U'\uFFFD', 1};
    char32_t c = b & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) return {U'\uFFFD', 1};
        c = (c << 6) | (next & 0x3F);
    }
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return {U'\uFFFD', 1};
    return {c, length};
}

// True when the bytes from pos begin a UTF-8 sequence that the next bytes
// may still complete.
inline bool utf8Unfinished(std::string_view s, std::size_t pos) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(s[pos]));
    if (length < 2 || pos + length <= s.size()) return false;
    for (std::size_t i = pos + 1; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
    return true;
}

// Code page 437 text as UTF-8.
inline std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) appendUtf8(out, Cp437ToUnicode[static_cast<std::uint8_t>(ch)]);
    return out;
}

}  // namespace tavorin
