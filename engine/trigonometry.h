#pragma once
// Sine, cosine and their inverses for the sun's formulas, in degrees, to
// about 1e-15. The program links the maths library's archive, whose double
// sin, cos, asin, acos and atan each pick a CPU variant when loaded and so
// cannot be linked there; these are plain arithmetic. Series, not tables:
// each reduced argument is small enough that the terms named below fall
// under the last bit.

#include <cstdint>

namespace tavorin::trig {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double RadiansPerDegree = Pi / 180;

// Whole turns taken off: [0, 360). Exact to the double's precision for the
// few hundred thousand degrees the sun's mean anomaly reaches by 2200.
constexpr double wrapDegrees(double degrees) {
    const double turns = degrees / 360;
    auto whole = static_cast<std::int64_t>(turns);
    if (static_cast<double>(whole) > turns) --whole;   // toward minus infinity
    const double wrapped = degrees - 360.0 * static_cast<double>(whole);
    return wrapped >= 360 ? wrapped - 360 : wrapped;
}

// Taylor series at 0 for |x| <= pi/4: the first term left out, x^19/19!
// and x^18/18!, is below 2e-18.
constexpr double sineSeries(double x) {
    const double x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 8; ++n) {
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
constexpr double cosineSeries(double x) {
    const double x2 = x * x;
    double term = 1, sum = 1;
    for (int n = 1; n <= 9; ++n) {
        term *= -x2 / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// The angle as a quarter turn count and a rest within 45 degrees of it.
struct Quadrant {
    int quarter;     // 0 to 3
    double rest;     // radians, [-pi/4, pi/4]
};
constexpr Quadrant quadrantOf(double degrees) {
    const double d = wrapDegrees(degrees);          // [0, 360)
    const int quarter = static_cast<int>((d + 45) / 90);   // 0 to 4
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

// Square root by Newton's method from a power-of-two first guess; the
// quadratic convergence doubles the correct digits each step.
constexpr double squareRoot(double x) {
    if (x <= 0) return 0;
    double guess = 1;
    while (guess * guess > x) guess /= 2;
    while (guess * guess * 4 < x) guess *= 2;
    for (int step = 0; step < 8; ++step) guess = (guess + x / guess) / 2;
    return guess;
}

// Arctangent in radians. Reduced to |x| <= 1 by 1/x, then below
// tan(15 degrees) by the sum formula with tan(30 degrees); the series'
// first term left out, 0.268^31/31, is below 1e-19.
constexpr double arcTangentSeries(double x) {
    const double x2 = x * x;
    double power = x, sum = x;
    for (int n = 1; n <= 14; ++n) {
        power *= -x2;
        sum += power / (2 * n + 1);
    }
    return sum;
}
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
constexpr double asinDegrees(double x) {
    if (x >= 1) return 90;
    if (x <= -1) return -90;
    return arcTangent(x / squareRoot(1 - x * x)) / RadiansPerDegree;
}
constexpr double acosDegrees(double x) { return 90 - asinDegrees(x); }

}  // namespace tavorin::trig
