/*
 * Turns the start of a text into a whole number that fits 16 bits, with a flag telling whether it
 * was read in range. One scan finds where the number ends and ignores what follows. Short plain
 * integers are then summed directly, while fractions, exponents and longer digit runs go through a
 * double, are rounded and clamped.
 */
#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tavorin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns pos unchanged when no digit stands there, which is how the callers tell an empty run;
// pos may equal the text's size.
std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

}  // namespace

NumberReading readNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;

    const std::size_t intStart = pos;
    pos = skipDigits(text, pos);
    bool hasDigits = pos > intStart;

    // Plain digits, the usual case, are read without a floating-point step.
    const bool plain = pos == text.size() ||
                       (text[pos] != '.' && text[pos] != 'e' && text[pos] != 'E');
    // Nine digits reach at most 999,999,999, so the sum cannot overflow 32 bits; longer runs take
    // the path through double.
    if (hasDigits && plain && pos - intStart <= 9) {
        std::int32_t value = 0;
        for (std::size_t i = intStart; i < pos; ++i) value = value * 10 + (text[i] - '0');
        if (text[start] == '-') value = -value;
        if (value >= std::numeric_limits<std::int16_t>::min() &&
            value <= std::numeric_limits<std::int16_t>::max()) {
            return {static_cast<std::int16_t>(value), true};
        }
        return {value < 0 ? std::numeric_limits<std::int16_t>::min()
                          : std::numeric_limits<std::int16_t>::max(),
                false};
    }
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fracStart = pos + 1;
        const std::size_t fracEnd = skipDigits(text, fracStart);
        // A digit on either side of the point is enough: "5." and ".5" are numbers, a lone "." is
        // not.
        if (hasDigits || fracEnd > fracStart) {
            hasDigits = true;
            pos = fracEnd;
        }
    }
    if (!hasDigits) return {};

    // An exponent counts only when digits follow it.
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            negativeExponent = text[e] == '-';
            ++e;
        }
        const std::size_t expEnd = skipDigits(text, e);
        // Without digits the exponent is left outside the number, so "2e+" reads as 2.
        if (expEnd > e) pos = expEnd;
        else negativeExponent = false;
    }

    // from_chars takes no leading '+'.
    std::string number(text.substr(start, pos - start));
    if (number.front() == '+') number.erase(0, 1);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small to tell from zero, or too large for any range.
        if (negativeExponent) return {};
        // On a range error from_chars leaves value at 0, so the sign must come from the text:
        // "-1e999" gives -32768.
        return {value < 0 || number.front() == '-' ? std::numeric_limits<std::int16_t>::min()
                                                   : std::numeric_limits<std::int16_t>::max(),
                false};
    }
    if (ec != std::errc{}) return {};

    const double rounded = std::round(value);   // halves away from zero
    // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is
    // clamped.
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        return {rounded < 0 ? std::numeric_limits<std::int16_t>::min()
                            : std::numeric_limits<std::int16_t>::max(),
                false};
    }
    return {static_cast<std::int16_t>(rounded), true};
}

// Drops the flag, so a clamped 32767 looks the same as an exact one.
int readClampedNumber(std::string_view text) { return readNumber(text).value; }

}  // namespace tavorin
