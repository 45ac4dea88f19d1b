// Code page 437 as the console shows it: a printable glyph for every code,
// and an ASCII stand-in for terminals without UTF-8.

#include "console/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tavorin {
namespace {

TEST(Cp437, EveryCodeIsAPrintableGlyph) {
    EXPECT_EQ(Cp437ToUnicode[1], U'☺');
    EXPECT_EQ(Cp437ToUnicode[24], U'↑');
    EXPECT_EQ(Cp437ToUnicode[127], U'⌂');
    EXPECT_EQ(Cp437ToUnicode[201], U'╔');
    EXPECT_EQ(Cp437ToUnicode[240], U'≡');
    EXPECT_EQ(Cp437ToUnicode[130], U'é');
    for (int code = 0; code < 256; ++code) {
        const char32_t c = Cp437ToUnicode[code];
        EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << "code " << code;
        const std::string utf8 = cp437ToUtf8(std::string(1, static_cast<char>(code)));
        for (char byte : utf8) EXPECT_GE(static_cast<std::uint8_t>(byte), 0x20) << "code " << code;
        if (code >= 1) {
            EXPECT_EQ(unicodeToCp437(c), code) << "code " << code;
        }
    }
}

// Under a plain locale every code has a printable ASCII stand-in, and only
// the question marks themselves become '?'.
TEST(AsciiStandIns, EveryCodeIsPrintableAndNoneIsAQuestionMark) {
    for (int c = 0; c < 256; ++c) {
        const char a = Cp437ToAscii[static_cast<std::size_t>(c)];
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
        if (c != '?' && c != 0xA8) {   // 0xA8 is the inverted one
            EXPECT_NE(a, '?') << c;
        }
    }
    struct Case { std::uint8_t code; char ascii; };
    const Case cases[] = {{0xF0, '='}, {0xCD, '='}, {0xBA, '|'}, {0xC9, '+'}, {0xC4, '-'},
                          {0x01, '@'}, {0x18, '^'}, {0x1A, '>'}, {0xDB, '#'}, {0x82, 'e'}};
    for (const auto& c : cases) EXPECT_EQ(Cp437ToAscii[c.code], c.ascii) << int{c.code};
}

}  // namespace
}  // namespace tavorin
