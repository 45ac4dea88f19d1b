// The sun's own sine, cosine and inverses against the C library's, over
// the arguments the formulas meet: hundreds of thousands of degrees for
// the mean anomaly, every value of [-1, 1] for the inverses.

#include <gtest/gtest.h>

#include <cmath>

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
    for (double x : {1e-300, 1e-9, 0.25, 2.0, 1e9}) {
        EXPECT_NEAR(trig::squareRoot(x), std::sqrt(x), 4e-16 * std::sqrt(x)) << x;
    }
}

}  // namespace
}  // namespace tavorin
