#include "unix/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace tavorin {
namespace {

std::vector<KeyCode> keysOf(KeyDecoder& decoder) {
    std::vector<KeyCode> keys;
    while (!decoder.empty()) {
        const DecodedInput input = decoder.next();
        if (!input.isMouse) keys.push_back(input.key);
    }
    return keys;
}

std::vector<KeyCode> decode(std::string_view bytes,
                            ByteEncoding encoding = ByteEncoding::Utf8) {
    KeyDecoder decoder(encoding);
    decoder.feed(bytes);
    decoder.flush();
    return keysOf(decoder);
}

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
        // bytes that are no UTF-8 are ignored, whatever comes round them
        {"\xe9", {}},
        {"a\xe9" "b", {'a', 'b'}},
        {"\x80\xbf\xfe\xff", {}},
        {"\xc3", {}},
        {"\xc3x", {'x'}},
        {"\xe2\x95", {}},
        {"\xc0\xaf\xe0\x80\xaf/", {'/'}},     // overlong forms of '/'
        {"\xed\xa0\x80.", {'.'}},               // a surrogate
        {"\xf4\x90\x80\x80.", {'.'}},          // past U+10FFFF
        {"\x1b\xe9[A", {Key::Up}},
        {"\x1b[\xe9" "A", {Key::Up}},
        // numbers saturate: a long number is just a large one
        {"\x1b[99999999999~x", {'x'}},
        {"\x1b[0000000000000000003~", {Key::Del}},
        {"\x1b[1;99999999999999A", {Key::Up}},
        // the keypad in application mode types its characters
        {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt", {'0', '1', '2', '3', '4'}},
        {"\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", {'5', '6', '7', '8', '9'}},
        {"\x1bOn\x1bOm\x1bOk\x1bOj\x1bOo\x1bOl", {'.', '-', '+', '*', '/', ','}},
        {"\x1bOM", {Key::Enter}},
        // a sequence that never ends is given up, and what follows counts
        {"\x1b[" + std::string(100, '1') + "\x1b[B", {Key::Down}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << testing::PrintToString(c.input);
}

// A character typed or pasted is never a control key: the code page's
// pictures of the control codes (U+2665 is code 3, Ctrl+C's) are no key at
// all, while the control bytes themselves still are; the house (code 127)
// is a character like any other.
TEST(KeyDecoder, PicturesOfControlCodesAreNoKeys) {
    struct Case {
        std::string input;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"\u2665", {}},                       // heart, code 3: not Ctrl+C
        {"\u2190", {}},                       // left arrow, code 27: not Esc
        {"\u2193", {}},                       // down arrow, code 25: not Ctrl+Y
        {"\u25d8", {}},                       // code 8: not Backspace
        {"\u266a", {}},                       // note, code 13: not Enter
        {"\u25cb", {}},                       // code 9: not Tab
        {"01-02-2003\u2190\r", {'0', '1', '-', '0', '2', '-', '2', '0', '0', '3', Key::Enter}},
        {"\u2302", {127}},
        {"\x03\x1b", {3, Key::Esc}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << testing::PrintToString(c.input);
    for (int code = 1; code < 0x20; ++code) {
        std::string picture;
        appendUtf8(picture, Cp437ToUnicode[code]);
        EXPECT_TRUE(decode(picture).empty()) << "the picture of code " << code;
        EXPECT_EQ(keyOfCharacter(Cp437ToUnicode[code]), Key::None) << "code " << code;
    }
}

// The terminal's own keys (its entry's kcuu1, kf1 ...) are read first, also
// where they are no CSI or SS3 sequence; what they leave out is read as the
// common terminals send it; a key sent as a control byte stays that control.
TEST(KeyDecoder, TheTerminalsOwnKeysComeFirst) {
    const std::vector<TerminalKey> keys = {
        {"\x1b[M", F(1)},        // kf1 as some consoles send it, not a mouse report
        {"\x1b!", F(2)},         // outside the CSI and SS3 forms
        {"\x1b[1~", F(3)},       // where the common table has Home
        {"\x1b[2", Key::Ins},    // a key that a longer one begins with
        {"\x1b[2$", Key::Del},
        {"\b", Key::Left},       // kcub1 as Backspace: Backspace stays
    };
    struct Case {
        std::string input;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"\x1b[M", {F(1)}},
        {"\x1b[Mab", {F(1), 'a', 'b'}},
        {"\x1b!", {F(2)}},
        {"\x1b[1~", {F(3)}},
        {"\x1b[2$", {Key::Del}},
        {"\x1b[2", {Key::Ins}},             // nothing more came
        {"\x1b[2~", {Key::Ins}},            // the common table's Ins
        {"\x08", {Key::Backspace}},
        {"\x1b[B\x1bOA", {Key::Down, Key::Up}},
        {"\x1b", {Key::Esc}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder(ByteEncoding::Utf8, KeyDecoder::DefaultEscDelay, keys);
        decoder.feed(c.input);
        decoder.flush();
        EXPECT_EQ(keysOf(decoder), c.keys) << ::testing::PrintToString(c.input);
    }
}

// Where the locale is not UTF-8 each byte is the code page 437 character
// it stands for.
TEST(KeyDecoder, EightBitBytesAreCodePage437WithoutUtf8) {
    struct Case {
        std::string input;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"\xe9", {0xE9}},
        {"a\x82\xff", {'a', 0x82, 0xFF}},
        {"\xc3\xa9", {0xC3, 0xA9}},
        {"\x1b[A\x9b", {Key::Up, 0x9B}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.input, ByteEncoding::Cp437), c.keys) << testing::PrintToString(c.input);
}

// Reads split sequences and characters anywhere; only the Esc delay tells
// a lone Esc from the start of a sequence.
TEST(KeyDecoder, ReadsSplitAnywhereAndTheEscDelay) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, KeyDecoder::Millis>> reads;   // bytes at a time
        KeyDecoder::Millis expireAt;
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {"sequence split inside the delay", {{"\x1b", 0}, {"[", 10}, {"A", 20}}, 30, {Key::Up}},
        {"Esc alone, delay passed", {{"\x1b", 0}}, 25, {Key::Esc}},
        {"Esc alone, delay not yet", {{"\x1b", 0}}, 24, {}},
        {"delay counted from the last byte", {{"\x1b", 0}, {"[", 20}}, 40, {}},
        {"unfinished sequence given up", {{"\x1b[1;", 0}}, 25, {}},
        {"UTF-8 split over reads", {{"\xe2", 0}, {"\x95", 1}, {"\x94", 2}}, 100, {201}},
        {"UTF-8 split then broken", {{"\xe2\x95", 0}, {"x", 1}}, 100, {'x'}},
        {"broken mouse report then a key", {{"\x1b[<1;2<3", 0}}, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        for (const auto& [bytes, at] : c.reads) decoder.feed(bytes, at);
        decoder.expire(c.expireAt);
        EXPECT_EQ(keysOf(decoder), c.keys);
        if (c.keys.empty() && decoder.inSequence()) {
            EXPECT_GT(decoder.deadline(), c.expireAt);
        }
    }
}

TEST(KeyDecoder, MouseReports) {
    KeyDecoder decoder;
    decoder.feed("\x1b[<0;10;5M\x1b[<35;12;7M\x1b[<0;12;7m\x1b[<65;1;1M\x1b[M`!!");
    std::vector<MouseReport> reports;
    while (!decoder.empty()) {
        const DecodedInput input = decoder.next();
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

}  // namespace
}  // namespace tavorin
