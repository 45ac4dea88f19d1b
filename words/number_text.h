#pragma once
// Reading a number typed by the user: as far as the leading characters form
// one. Any text gives a value or "out of range"; nothing throws.

#include <optional>
#include <string_view>

namespace tavorin {

struct NumberReading {
    int value = 0;            // rounded to the nearest whole number; 0 if none
    bool inRange = true;      // false when the number lies beyond 16 bits
};

// Leading blanks are skipped; then an optional sign, digits with an optional
// decimal point, and an optional exponent. Text without a number reads 0.
NumberReading readNumber(std::string_view text);

// The reading is a number from low to high.
constexpr bool within(const NumberReading& n, int low, int high) {
    return n.inRange && n.value >= low && n.value <= high;
}

// The same value, or the nearest 16-bit bound when it lies beyond: a caller's
// range test then rejects it like any other value out of range.
int readClampedNumber(std::string_view text);

// A number in plain decimal notation, all of the text: an optional '-',
// digits with an optional point; the nearest double to it.
std::optional<double> readDecimal(std::string_view text);

}  // namespace tavorin
