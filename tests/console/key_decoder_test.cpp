/*
 * Feeds raw terminal bytes to a KeyDecoder and compares what it queues with the expected keys and
 * mouse reports. Input goes in as bytes, and next() is called only while empty() is false, since
 * keys and mouse reports share one queue. The remaining tests look up terminfo names directly and
 * check the code page table that typed characters are turned into.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace tavorin {
namespace {

// Uses a new decoder for each call, so no half-read sequence leaks from one case into the next.
// The flush says that no more bytes follow; it lets a lone \x1b come out as Esc although it could
// also have begun a sequence.
std::vector<KeyCode> decode(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feedBytes(bytes);
    decoder.flush();
    std::vector<KeyCode> keys;
    while (!decoder.empty()) {
        const DecodedInput input = decoder.next();
        if (!input.isMouse) keys.push_back(input.key);
    }
    return keys;
}

// Function key codes from F1 to F10 lie 256 apart, so F(4) is F1 + 768. F11 and F12 are compared
// by their own names instead.
constexpr KeyCode F(int n) { return static_cast<KeyCode>(Key::F1 + (n - 1) * 256); }

TEST(KeyDecoder, TerminalInputToKeyCodes) {
    struct Case {
        std::string input;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        // arrows, normal and application mode, with modifiers dropped
        {"\x1b[A", {Key::Up}},
        {"\x1b[B", {Key::Down}},
        {"\x1b[C", {Key::Right}},
        {"\x1b[D", {Key::Left}},
        {"\x1bOA", {Key::Up}},
        {"\x1b[1;5B", {Key::Down}},
        // Home, End, Ins, Del, PgUp, PgDn
        {"\x1b[H", {Key::Home}},
        {"\x1b[F", {Key::End}},
        {"\x1bOH", {Key::Home}},
        {"\x1b[1~", {Key::Home}},
        {"\x1b[4~", {Key::End}},
        {"\x1b[2~", {Key::Ins}},
        {"\x1b[3~", {Key::Del}},
        {"\x1b[5~", {Key::PgUp}},
        {"\x1b[6~", {Key::PgDn}},
        // function keys
        {"\x1bOP", {F(1)}},
        {"\x1bOS", {F(4)}},
        {"\x1b[11~", {F(1)}},
        {"\x1b[15~", {F(5)}},
        {"\x1b[21~", {F(10)}},
        {"\x1b[23~", {Key::F11}},
        {"\x1b[24~", {Key::F12}},
        {"\x1b[[A", {F(1)}},
        // editing keys and controls
        {"\x08", {Key::Backspace}},
        {"\x7f", {Key::Backspace}},
        {"\r", {Key::Enter}},
        {"\n", {Key::Enter}},
        {"\t", {Key::Tab}},
        {"\x1b", {Key::Esc}},
        {"\x19", {Key::CtrlY}},
        {"\x01\x1a", {1, 26}},
        // Esc then an ordinary key is two keys
        {"\x1bx", {Key::Esc, 'x'}},
        // characters: UTF-8 to code page 437, what it lacks is dropped
        {"a\xc3\xa9", {'a', 130}},
        {"\xe2\x95\x94\xc2\xa3", {201, 156}},
        {"\xe2\x82\xac", {}},
        {"\xe4\xb8\xad!", {'!'}},
        // an unknown sequence is dropped whole
        {"\x1b[99~z", {'z'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << testing::PrintToString(c.input);
}

TEST(KeyDecoder, MouseReports) {
    KeyDecoder decoder;
    // The first four give button, column and row in decimal, with M for a press and m for a
    // release. The last one packs each number into a byte with 32 added: '`' is 96, so 64 for the
    // wheel, and '!' is 33, so column 1 and row 1.
    decoder.feedBytes("\x1b[<0;10;5M\x1b[<35;12;7M\x1b[<0;12;7m\x1b[<65;1;1M\x1b[M`!!");
    std::vector<MouseReport> reports;
    while (!decoder.empty()) {
        const DecodedInput input = decoder.next();
        // Stops at a key, which would mean that bytes of a report had leaked out as typing.
        ASSERT_TRUE(input.isMouse);
        reports.push_back(input.mouse);
    }
    using A = MouseReport::Action;
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].action, A::Press);
    EXPECT_EQ(reports[0].button, 1);
    EXPECT_EQ(reports[0].x, 10);
    EXPECT_EQ(reports[0].y, 5);
    EXPECT_EQ(reports[1].action, A::Move);
    EXPECT_EQ(reports[1].x, 12);
    EXPECT_EQ(reports[2].action, A::Release);
    EXPECT_EQ(reports[3].action, A::WheelDown);
    EXPECT_EQ(reports[4].action, A::WheelUp);   // X10 form
    EXPECT_EQ(reports[4].x, 1);
}

TEST(KeyDecoder, ModifiedKeysByTerminfoName) {
    // The digit at the end stands for the modifier and is dropped; kNXT without one is accepted
    // too.
    EXPECT_EQ(keyOfTerminfoName("kUP5"), Key::Up);
    EXPECT_EQ(keyOfTerminfoName("kDC3"), Key::Del);
    EXPECT_EQ(keyOfTerminfoName("kNXT"), Key::PgDn);
    EXPECT_EQ(keyOfTerminfoName("kxyz"), Key::None);
}

TEST(Cp437, EveryCodeIsAPrintableGlyph) {
    EXPECT_EQ(Cp437ToUnicode[1], U'☺');
    EXPECT_EQ(Cp437ToUnicode[24], U'↑');
    EXPECT_EQ(Cp437ToUnicode[127], U'⌂');
    EXPECT_EQ(Cp437ToUnicode[201], U'╔');
    EXPECT_EQ(Cp437ToUnicode[240], U'≡');
    EXPECT_EQ(Cp437ToUnicode[130], U'é');
    for (int code = 0; code < 256; ++code) {
        const char32_t c = Cp437ToUnicode[code];
        // Shuts out both control ranges and DEL.
        EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << "code " << code;
        const std::string utf8 = cp437ToUtf8(std::string(1, static_cast<char>(code)));
        // The cast matters where char is signed: bytes of a multi-byte character would be negative
        // and fail the comparison.
        for (char byte : utf8) EXPECT_GE(static_cast<std::uint8_t>(byte), 0x20) << "code " << code;
        // Getting each code back from its glyph also proves that no two codes from 1 to 255 share
        // one.
        if (code >= 1) {
            EXPECT_EQ(unicodeToCp437(c), code) << "code " << code;
        }
    }
}

}  // namespace
}  // namespace tavorin
