#include "words/number_text.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace tavorin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

// The digits of a decimal number without its point: the whole part's, then
// the fraction's, and where the point stands.
struct DecimalDigits {
    std::string_view whole;
    std::string_view fraction;

    std::size_t size() const { return whole.size() + fraction.size(); }
    int at(std::size_t i) const {
        if (i < whole.size()) return whole[i] - '0';
        i -= whole.size();
        return i < fraction.size() ? fraction[i] - '0' : 0;
    }
};

// An exponent's digits, held at a bound far past any 16-bit value's.
long boundedExponent(std::string_view digits) {
    constexpr long Bound = 1'000'000;
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > Bound) return Bound;
    }
    return value;
}

constexpr int Smallest = std::numeric_limits<std::int16_t>::min();
constexpr int Largest = std::numeric_limits<std::int16_t>::max();
constexpr int WidestInRange = 5;   // digits before the point of 32767

}  // namespace

// Decided on the digits themselves, without a floating-point step: the digits
// before the point give the whole number, the first after it the half.
NumberReading readNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    DecimalDigits digits;
    const std::size_t wholeEnd = skipDigits(text, pos);
    digits.whole = text.substr(pos, wholeEnd - pos);
    pos = wholeEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionEnd = skipDigits(text, pos + 1);
        digits.fraction = text.substr(pos + 1, fractionEnd - pos - 1);
        pos = fractionEnd;
    }
    if (digits.size() == 0) return {};

    // An exponent counts only when digits follow it.
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t e = pos + 1;
        const bool negativeExponent = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        const std::size_t expEnd = skipDigits(text, e);
        const long value = boundedExponent(text.substr(e, expEnd - e));
        exponent = negativeExponent ? -value : value;
    }

    std::size_t first = 0;
    while (first < digits.size() && digits.at(first) == 0) ++first;
    if (first == digits.size()) return {};
    // How many digits, from the first that is not 0, stand before the point.
    const long before = static_cast<long>(digits.whole.size()) + exponent - static_cast<long>(first);
    const int sign = negative ? -1 : 1;
    if (before > WidestInRange) return {negative ? Smallest : Largest, false};

    int whole = 0;
    for (long i = 0; i < before; ++i) whole = whole * 10 + digits.at(first + static_cast<std::size_t>(i));
    const int next = before >= 0 ? digits.at(first + static_cast<std::size_t>(before)) : 0;
    if (next >= 5) ++whole;   // halves away from zero
    const int value = sign * whole;
    if (value < Smallest || value > Largest) return {negative ? Smallest : Largest, false};
    return {value, true};
}

int readClampedNumber(std::string_view text) { return readNumber(text).value; }

namespace {

// Powers of ten a double holds exactly.
constexpr double ExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The C library's reading, correctly rounded, for the long numbers; the
// point is written as the locale in force writes it.
double readLongDecimal(std::string_view text) {
    std::string copy;
    const char* point = std::localeconv()->decimal_point;
    for (char c : text) {
        if (c == '.') copy += point;
        else copy += c;
    }
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    const std::size_t wholeEnd = skipDigits(rest, 0);
    std::string_view whole = rest.substr(0, wholeEnd);
    std::string_view fraction;
    if (wholeEnd < rest.size()) {
        if (rest[wholeEnd] != '.') return std::nullopt;
        fraction = rest.substr(wholeEnd + 1);
        if (skipDigits(fraction, 0) != fraction.size()) return std::nullopt;
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;

    // Up to 15 digits, below 2^53, and a power of ten are both exact: one
    // division, rounded once, is the nearest double.
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (whole.size() + fraction.size() <= 15) {
        std::uint64_t digits = 0;
        for (char c : whole) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        for (char c : fraction) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        const double value = static_cast<double>(digits) / ExactPowersOfTen[fraction.size()];
        return negative ? -value : value;
    }
    return readLongDecimal(text);
}

}  // namespace tavorin
