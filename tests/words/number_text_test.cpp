/*
 * Two readers of typed numbers are held to tables of text. readNumber takes any text and gives a
 * 16-bit value with a flag for its range, while readDecimal takes a plain decimal that fills the
 * whole text or gives nothing. The first rounds to a whole number; the second must agree with
 * strtod.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "words/number_text.h"

namespace tavorin {
namespace {

TEST(ReadNumberTest, AnyTextGivesAValueOrOutOfRange) {
    struct Case { const char* text; std::int16_t value; bool inRange; };
    // Out of range, the value is the nearer limit: 32768 gives 32767 and -32769 gives -32768, both
    // with inRange false. Rounding comes before the range check, so 32767.4 passes and 32767.5
    // does not. Zero digits stay 0 however large the exponent.
    const Case cases[] = {
        // plain numbers, leading blanks, trailing rubbish
        {"1990", 1990, true},
        {"  42", 42, true},
        {"07", 7, true},
        {"12ab", 12, true},
        {"5 12", 5, true},
        // nothing numeric reads 0
        {"", 0, true},
        {"   ", 0, true},
        {"abc", 0, true},
        {"-", 0, true},
        {".", 0, true},
        {"e5", 0, true},
        // signs, fractions, rounding halves away from zero
        {"-0", 0, true},
        {"-5", -5, true},
        {"+7", 7, true},
        {"2.5", 3, true},
        {"-2.5", -3, true},
        {".5", 1, true},
        {"1999.4", 1999, true},
        // exponents
        {"2e3", 2000, true},
        {"1e", 1, true},
        {"1e+", 1, true},
        {"5e-1", 1, true},
        {"1e-999", 0, true},
        // beyond 16 bits
        {"32767", 32767, true},
        {"32768", 32767, false},
        {"-32768", -32768, true},
        {"-32769", -32768, false},
        {"9999999999", 32767, false},
        {"1e9", 32767, false},
        {"1e99", 32767, false},
        {"1e999", 32767, false},
        {"-1e999", -32768, false},
        {"99999999999999999999999999999999999999", 32767, false},
        // decided on the digits: no double step rounds a near half up
        {"2.4999999999999999999", 2, true},
        {"-0.49999999999999999", 0, true},
        {"25e-1", 3, true},
        {"-25e-1", -3, true},
        {"0.05e2", 5, true},
        {"000000000000000000001", 1, true},
        {"12345678901234567890e-15", 12346, true},
        {"32767.4", 32767, true},
        {"32767.5", 32767, false},
        {"-32768.4", -32768, true},
        {"-32768.5", -32768, false},
        {"0.000e99999999999999999999", 0, true},
        {"1e99999999999999999999", 32767, false},
    };
    for (const auto& c : cases) {
        const auto r = readNumber(c.text);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.inRange, c.inRange) << '"' << c.text << '"';
    }
}

// Plain decimals only, all of the text, each the double the C library
// reads from it.
TEST(ReadDecimalTest, PlainDecimalsReadAsTheNearestDouble) {
    for (const char* text : {"31.7683", "-0.5", "180", ".5", "5.", "-.25", "0", "-0", "0000.1000",
                             "89.999999999999999", "0.1000000000000000055511151231257827",
                             "123456789012345678", "1.00000000000000011102230246251565404"}) {
        const auto value = readDecimal(text);
        // ASSERT, not EXPECT: it leaves the test before an empty optional is dereferenced below.
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, std::strtod(text, nullptr)) << text;
        // -0.0 and 0.0 compare equal, so the sign of "-0" needs a check of its own.
        EXPECT_EQ(std::signbit(*value), text[0] == '-') << text;
    }
    // strtod would read several of these, such as "+5", " 5", "1e5", "0x10" and "inf"; readDecimal
    // has to refuse them.
    for (const char* text : {"", "-", ".", "+5", "--5", "1.2.3", "1e5", "5 ", " 5", "0x10", "inf", "nan"}) {
        EXPECT_FALSE(readDecimal(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace tavorin
