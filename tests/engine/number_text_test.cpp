/*
 * Runs a table of short strings through readNumber and compares both the 16-bit value and the
 * inRange flag with the expected pair. Text without a leading number is expected to read as 0 and
 * still count as in range.
 */
#include <gtest/gtest.h>

#include "engine/number_text.h"

namespace tavorin {
namespace {

TEST(ReadNumberTest, AnyTextGivesAValueOrOutOfRange) {
    // When inRange is false, value holds the limit on the number's side: "32768" gives 32767 and
    // "-1e999" gives -32768. A vanishing number such as "1e-999" is 0 and in range.
    struct Case { const char* text; std::int16_t value; bool inRange; };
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
    };
    for (const auto& c : cases) {
        const auto r = readNumber(c.text);
        // EXPECT lets the remaining rows run after a mismatch.
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.inRange, c.inRange) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace tavorin
