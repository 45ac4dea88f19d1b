// The sun's own sine, cosine and inverses against the C library's, over
// the arguments the formulas meet: hundreds of thousands of degrees for
// the mean anomaly, every value of [-1, 1] for the inverses.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/trigonometry.h"

namespace tavorin {
namespace {

constexpr double Radian = 3.14159265358979323846 / 180;

TEST(TrigonometryTest, SineCosineAndTangentAreTheLibrarysToTheLastBits) {
    double worst = 0;
    // Quarter turns and their neighbours, where the reduction switches.
    for (double d : {0.0, 45.0, 90.0, 135.0, 180.0, 270.0, 359.999999, 360.0, -45.0, -90.0}) {
        EXPECT_NEAR(trig::sinDegrees(d), std::sin(d * Radian), 1e-15) << d;
        EXPECT_NEAR(trig::cosDegrees(d), std::cos(d * Radian), 1e-15) << d;
    }
    for (double d = -1000.0; d <= 220000.0; d += 0.37) {
        worst = std::max(worst, std::fabs(trig::sinDegrees(d) - std::sin(std::fmod(d, 360.0) * Radian)));
        worst = std::max(worst, std::fabs(trig::cosDegrees(d) - std::cos(std::fmod(d, 360.0) * Radian)));
    }
    EXPECT_LT(worst, 1e-14);
    for (double d = -80.0; d <= 80.0; d += 0.01) {
        ASSERT_NEAR(trig::tanDegrees(d), std::tan(d * Radian), 1e-14 * (1 + std::fabs(std::tan(d * Radian))))
            << d;
    }
    EXPECT_DOUBLE_EQ(trig::wrapDegrees(-30), 330);
    EXPECT_DOUBLE_EQ(trig::wrapDegrees(720), 0);
}

TEST(TrigonometryTest, InversesAreTheLibrarysOverTheirWholeRange) {
    for (double x = -1.0; x <= 1.0; x += 1.0 / 4096) {
        ASSERT_NEAR(trig::asinDegrees(x), std::asin(x) / Radian, 1e-11) << x;
        ASSERT_NEAR(trig::acosDegrees(x), std::acos(x) / Radian, 1e-11) << x;
    }
    EXPECT_EQ(trig::asinDegrees(1.5), 90);
    EXPECT_EQ(trig::acosDegrees(-1), 180);
    for (double x = -50.0; x <= 50.0; x += 0.013) {
        ASSERT_NEAR(trig::arcTangent(x), std::atan(x), 2e-16 * 8) << x;
    }
}

// Correctly rounded, as the processor's own root is: the same double for
// every positive double tried, the extremes and exact squares included.
TEST(TrigonometryTest, SquareRootIsTheLibrarysToTheBit) {
    for (double x : {0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-1023, 1e-300, 0.25, 0.5,
                     0x1.fffffffffffffp-1, 1.0, 2.0, 3.0, 4.0, 0x1p53, 0x1p53 + 2, 1e9,
                     1.7976931348623157e308}) {
        EXPECT_EQ(trig::squareRoot(x), std::sqrt(x)) << std::hexfloat << x;
    }
    std::uint64_t state = 0x9E3779B97F4A7C15u;   // splitmix64: the same doubles each run
    for (int i = 0; i < 200000; ++i) {
        state += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        const double x = std::bit_cast<double>((z ^ (z >> 31)) & 0x7FEFFFFFFFFFFFFFu);
        if (x > 0) {
            ASSERT_EQ(trig::squareRoot(x), std::sqrt(x)) << std::hexfloat << x;
        }
    }
    EXPECT_EQ(trig::squareRoot(0), 0);
    EXPECT_EQ(trig::squareRoot(-4), 0);
    static_assert(trig::squareRoot(6.25) == 2.5);
}

}  // namespace
}  // namespace tavorin
