#pragma once
// Rounding without the maths library, which the program does not load.

namespace tavorin {

// The whole number nearest to value, halves away from zero, as std::round
// gives it: the whole part by conversion, the half decided on the rest
// (exact, as a double's fraction is a double). Past 2^52 every double is
// whole; a negative value that rounds to 0 gives -0, as std::round does.
constexpr double roundHalfAway(double value) {
    constexpr double AllWhole = 4503599627370496.0;   // 2^52
    if (!(value > -AllWhole && value < AllWhole)) return value;   // or not a number
    const auto whole = static_cast<long long>(value);               // toward zero
    const double rest = value - static_cast<double>(whole);
    const long long rounded = whole + (rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0);
    return rounded == 0 ? value * 0.0 : static_cast<double>(rounded);
}

}  // namespace tavorin
