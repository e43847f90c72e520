/*
 * Fixes the exact behaviour of the scalar helpers at the points where implementations tend to
 * differ: rounding of halves, conversion of values an int cannot hold, wrapping of angles, and
 * tolerances near zero. SmoothDamp and PerlinNoise are tested by properties over many samples,
 * such as no overshoot, bounded slope and full use of the range, since their intermediate values
 * are not listed. The tests are independent of each other.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace MathfTests {

using namespace Engine;

TEST(Mathf, RoundToIntGoesHalfToEvenAndBadValuesGiveIntMin) {
    struct Case { float in; int out; };
    const Case cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {1e9f, 1000000000},
        {Mathf::Infinity, INT_MIN}, {Mathf::NegativeInfinity, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), INT_MIN}, {3e9f, INT_MIN}, {-3e9f, INT_MIN},
    };
    // Infinity, NaN and magnitudes beyond the int range share one result, INT_MIN; a plain C++
    // cast of such values would be undefined.
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MIN);
    // Truncates towards zero, where FloorToInt would give -3. The limits below are written as
    // doubles because a float cannot hold 2147483647 exactly.
    EXPECT_EQ(Mathf::CastToInt(-2.9), -2);
    EXPECT_EQ(Mathf::CastToInt(2147483647.0), INT_MAX);
    EXPECT_EQ(Mathf::CastToInt(2147483648.0), INT_MIN);
}

TEST(Mathf, EpsilonAndApproximately) {
    // The smallest positive denormal float, so the check that follows fails if denormals are
    // treated as zero.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A gap of 0.5 at one million is a relative difference of 5e-7 and passes, while 1e-5 relative
    // to 1 above does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // Near zero the tolerance shrinks to the scale of Epsilon; 1e-40 is about 71000 times larger
    // than that.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
}

TEST(Mathf, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 5.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(12.0f, 5.0f), 2.0f);
    // The value goes up to 5 and back down over a period of 10: 7 gives 10 - 7 = 3, and -1 wraps
    // to 9, which gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 5.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 5.0f), 1.0f);
    // The raw difference of 340 is taken the short way round, as -20. A half turn stays +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // The result is not wrapped back: 350 + 0.5 * 20 = 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step exceeds the 20 degrees left, so the target is returned as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    // Equal ends give 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 1.0f, 4.0f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, PowersOfTwoAndGamma) {
    struct Case { int in; int next; bool isPow; };
    // Zero and negative inputs give 0, and so does an input above 1 << 30, since the next power,
    // 2^31, does not fit in an int.
    const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 2, true}, {5, 8, false}, {1024, 1024, true},
                          {1025, 2048, false}, {-4, 0, false}, {1 << 30, 1 << 30, true}, {(1 << 30) + 1, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
    }
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.2140411f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f);  // linear toe
    // 0.0625 is exact in binary, so the loop reaches 1.0 itself without drift.
    for (float v = 0.0f; v <= 1.0f; v += 0.0625f) {
        EXPECT_NEAR(Mathf::GammaToLinearSpace(Mathf::LinearToGammaSpace(v)), v, 1e-6f) << v;
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndHonoursMaxSpeed) {
    for (float target : {10.0f, -4.0f}) {
        float current = 0.0f, velocity = 0.0f;
        for (int i = 0; i < 240; ++i) {
            // velocity is both input and output and carries the motion between steps, so it must
            // be kept with its own current value.
            current = Mathf::SmoothDamp(current, target, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
            ASSERT_LE(std::fabs(current), std::fabs(target)) << "overshoot at step " << i;
        }
        EXPECT_NEAR(current, target, 0.01f);
    }
    // A big step is stopped exactly at the target.
    float velocity = 50.0f;
    // The step lasts ten smoothing times and starts fast enough to overshoot; the velocity is
    // cleared so that the next call does not carry on past the target.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, Mathf::Infinity, 1.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    float current = 0.0f;
    velocity = 0.0f;
    for (int i = 0; i < 50; ++i) current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.3f, 2.0f, 0.02f);
    EXPECT_LE(current, 2.0f * 1.0f + 1e-3f);  // one second at no more than 2 units/s
    // The lower bound shows that the speed limit slows the motion rather than stopping it.
    EXPECT_GT(current, 1.5f);
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);  // lattice points
    EXPECT_EQ(Mathf::PerlinNoise(0.37f, 12.9f), Mathf::PerlinNoise(0.37f, 12.9f));
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = i * 0.173f - 17.0f, y = j * 0.137f - 11.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // A step of 0.001 may change the value by less than 0.01, so a jump at a cell border
            // would fail.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f) << "not smooth at " << x << "," << y;
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    }
    // Guards against noise that stays in range merely by hugging 0.5.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_TRUE(std::isnan(Mathf::PerlinNoise(Mathf::Infinity, 0.0f)));
    const float far = Mathf::PerlinNoise(-3e38f, 1e30f);  // huge coordinates stay defined
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
    EXPECT_NEAR(Mathf::PerlinNoise(0.5f + 256.0f, 0.25f - 512.0f), Mathf::PerlinNoise(0.5f, 0.25f), 1e-6f);  // period 256
}

} // namespace MathfTests
