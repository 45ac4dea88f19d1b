#pragma once
// Sine, cosine, their inverses and the square root for the sun's formulas,
// in degrees, to about 1e-15, in plain arithmetic: the program needs no
// maths library. Series, not tables: each reduced argument is small enough
// that the terms named below fall under the last bit.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tavorin::trig {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double RadiansPerDegree = Pi / 180;

// Whole turns taken off: [0, 360). Exact to the double's precision for the
// few hundred thousand degrees the sun's mean anomaly reaches by 2200.
constexpr double wrapDegrees(double degrees) {
    const double turns = degrees * (1.0 / 360);
    auto whole = static_cast<std::int64_t>(turns);
    if (static_cast<double>(whole) > turns) --whole;   // toward minus infinity
    const double wrapped = degrees - 360.0 * static_cast<double>(whole);
    return wrapped >= 360 ? wrapped - 360 : wrapped;
}

// Taylor series at 0 for |x| <= pi/4: the first term left out, x^19/19!
// and x^18/18!, is below 2e-18. The coefficients, +-1/n!, are worked out
// at compile time; the series is summed by Horner's rule, highest first.
template <int First, int Terms>
constexpr std::array<double, Terms> seriesCoefficients() {
    std::array<double, Terms> c{};
    double factorial = 1;
    for (int n = 1; n <= First; ++n) factorial *= n;
    for (int k = 0; k < Terms; ++k) {
        c[static_cast<std::size_t>(k)] = (k % 2 == 0 ? 1 : -1) / factorial;
        const int n = First + 2 * k;
        factorial *= (n + 1) * (n + 2);
    }
    return c;
}
inline constexpr auto SineCoefficients = seriesCoefficients<1, 9>();     // 1/1!, -1/3!, ...
inline constexpr auto CosineCoefficients = seriesCoefficients<0, 10>();  // 1/0!, -1/2!, ...

template <std::size_t Terms>
constexpr double horner(const std::array<double, Terms>& c, double x2) {
    double sum = c[Terms - 1];
    for (std::size_t k = Terms - 1; k-- > 0;) sum = sum * x2 + c[k];
    return sum;
}
constexpr double sineSeries(double x) { return x * horner(SineCoefficients, x * x); }
constexpr double cosineSeries(double x) { return horner(CosineCoefficients, x * x); }

// The angle as a quarter turn count and a rest within 45 degrees of it.
struct Quadrant {
    int quarter;     // 0 to 3
    double rest;     // radians, [-pi/4, pi/4]
};
constexpr Quadrant quadrantOf(double degrees) {
    const double d = wrapDegrees(degrees);          // [0, 360)
    const int quarter = static_cast<int>((d + 45) * (1.0 / 90));   // 0 to 4
    return {quarter % 4, (d - 90.0 * quarter) * RadiansPerDegree};
}

constexpr double sinDegrees(double degrees) {
    const Quadrant q = quadrantOf(degrees);
    switch (q.quarter) {
        case 0: return sineSeries(q.rest);
        case 1: return cosineSeries(q.rest);
        case 2: return -sineSeries(q.rest);
        default: return -cosineSeries(q.rest);
    }
}
constexpr double cosDegrees(double degrees) {
    const Quadrant q = quadrantOf(degrees);
    switch (q.quarter) {
        case 0: return cosineSeries(q.rest);
        case 1: return -sineSeries(q.rest);
        case 2: return -cosineSeries(q.rest);
        default: return sineSeries(q.rest);
    }
}
constexpr double tanDegrees(double degrees) { return sinDegrees(degrees) / cosDegrees(degrees); }

// The square root correctly rounded, without the maths library. x is a
// whole significand times 2 to an even power; the root of the significand
// shifted by 54 lies in [2^53, 2^54), and the nearest double's significand m
// is the one with (2m - 1)^2 <= that < (2m + 1)^2 (never equal: an odd
// number's square is odd, the shifted significand even). Newton's method in
// doubles lands within one of m; whole-number squares settle it.
constexpr double squareRoot(double x) {
    if (!(x > 0)) return 0;
    if (x > std::numeric_limits<double>::max()) return x;
    __extension__ typedef unsigned __int128 Wide;
    constexpr int FractionBits = 52;
    constexpr int Bias = 1075;                                  // of a whole significand
    constexpr std::uint64_t Hidden = std::uint64_t{1} << FractionBits;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    std::uint64_t significand = bits & (Hidden - 1);
    int exponent = static_cast<int>(bits >> FractionBits);
    if (exponent == 0) {                                        // subnormal
        exponent = 1;
        while (significand < Hidden) {
            significand <<= 1;
            --exponent;
        }
    } else {
        significand |= Hidden;
    }
    exponent -= Bias;                                           // x = significand * 2^exponent
    if (exponent % 2 != 0) {
        significand <<= 1;
        --exponent;
    }

    // sqrt(significand) * 2^26, the root of the shifted significand halved.
    const auto s = static_cast<double>(significand);            // exact, below 2^54
    double y = s > 0x1p53 ? 0x1p27 * 1.2 : 0x1p26 * 1.2;         // within 20%
    for (int step = 0; step < 6; ++step) y = 0.5 * (y + s / y);
    auto m = static_cast<std::uint64_t>(y * 0x1p26 + 0.5);
    const Wide shifted = Wide{significand} << 54;
    const auto square = [](std::uint64_t odd) { return Wide{odd} * odd; };
    while (square(2 * m + 1) <= shifted) ++m;
    while (square(2 * m - 1) > shifted) --m;

    int scale = (exponent - 54) / 2 + 1;                        // root = m * 2^scale
    if (m == 2 * Hidden) {
        m >>= 1;
        ++scale;
    }
    return std::bit_cast<double>((static_cast<std::uint64_t>(scale + Bias) << FractionBits) |
                                 (m & (Hidden - 1)));
}

// Arctangent in radians. Reduced to |x| <= 1 by 1/x, then below
// tan(15 degrees) by the sum formula with tan(30 degrees); the series'
// first term left out, 0.268^31/31, is below 1e-19.
template <int Terms>
constexpr std::array<double, Terms> oddReciprocals() {
    std::array<double, Terms> c{};
    for (int k = 0; k < Terms; ++k) c[static_cast<std::size_t>(k)] = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1);
    return c;
}
inline constexpr auto ArcTangentCoefficients = oddReciprocals<15>();   // 1, -1/3, 1/5, ...
constexpr double arcTangentSeries(double x) { return x * horner(ArcTangentCoefficients, x * x); }
constexpr double arcTangent(double x) {
    constexpr double Tan15 = 0.26794919243112270;    // 2 - sqrt(3)
    constexpr double Tan30 = 0.57735026918962576;    // 1 / sqrt(3)
    const bool negative = x < 0;
    if (negative) x = -x;
    const bool inverted = x > 1;
    if (inverted) x = 1 / x;
    double angle = 0;
    if (x > Tan15) {
        angle = Pi / 6;
        x = (x - Tan30) / (1 + x * Tan30);
    }
    angle += arcTangentSeries(x);
    if (inverted) angle = Pi / 2 - angle;
    return negative ? -angle : angle;
}

// In degrees, for x in [-1, 1].
inline double asinDegrees(double x) {
    if (x >= 1) return 90;
    if (x <= -1) return -90;
    return arcTangent(x / squareRoot(1 - x * x)) / RadiansPerDegree;
}
inline double acosDegrees(double x) { return 90 - asinDegrees(x); }

}  // namespace tavorin::trig
