/*
 * Checks the VerrinMath functions, from averages, interpolation and angles to bit handling,
 * rotation control, splines and debug drawing, together with the Compare helper. Most tests call a
 * pure function with small inputs and compare the result, often through a table of cases. The
 * motion functions divide by the engine's frame time, so their tests run on a fixture that first
 * steps one frame of known length. The drawing test records lines, copies them, restores the
 * engine state and compares the copy afterwards. Much of the coverage is for edge input: empty
 * lists, zero vectors, NaN and the ends of the int range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/math/Axis.h"
#include "packages/common/collections/ComparisonExtensions.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace VerrinMathTests {

using namespace Verrin::Common;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Mode = VerrinMath::AngleMode;

namespace {

using EngineTesting::kNaN;

using TransformTest::Near;

} // namespace

// The input is not sorted: {1, 3, 2} gives its middle element 3, where a sorted median would be 2.
// A caller who wants the statistical median must sort first. An even count averages the two middle
// elements, (2 + 3) / 2 = 2.5.
TEST(VerrinMath, MedianTakesStoredOrder) {
    EXPECT_EQ(VerrinMath::Median(std::vector<float>{1, 3, 2}), 3.0f);
    EXPECT_EQ(VerrinMath::Median(std::vector<float>{1, 2, 3, 4}), 2.5f);
    EXPECT_EQ(VerrinMath::Median(std::vector<float>{7}), 7.0f);
    EXPECT_EQ(VerrinMath::Median({}), 0.0f);
}

// The deviation divides by the full count. For the eight values the mean is 5, the squared
// differences add up to 32, and sqrt(32 / 8) = 2. Dividing by one less would give sqrt(2) instead
// of 1 for {1, 3}. IsAverageBetween accepts both of its bounds.
TEST(VerrinMath, StandardDeviationAndAverages) {
    EXPECT_EQ(VerrinMath::StandardDeviation(std::vector<float>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0f);
    EXPECT_EQ(VerrinMath::StandardDeviation(std::vector<float>{1, 3}), 1.0f);
    EXPECT_EQ(VerrinMath::StandardDeviation(std::vector<float>{5}), 0.0f);
    EXPECT_EQ(VerrinMath::StandardDeviation({}), 0.0f);

    const std::vector<float> values{1, 2, 3, 4};
    EXPECT_EQ(VerrinMath::Average(values), 2.5f);
    EXPECT_EQ(VerrinMath::Average({}), 0.0f);
    EXPECT_TRUE(VerrinMath::IsAverageBetween(values, 2.5f, 3.0f));
    EXPECT_TRUE(VerrinMath::IsAverageBetween(values, 1.0f, 2.5f));
    EXPECT_FALSE(VerrinMath::IsAverageBetween(values, 2.6f, 3.0f));

    const std::vector<Vector3> points{{1, 2, 3}, {3, 4, 5}};
    EXPECT_TRUE(VerrinMath::AverageVector(points).ExactlyEquals({2, 3, 4}));
    // An empty list of vectors averages to NaN, unlike the float version, which gives 0.
    EXPECT_TRUE(VerrinMath::IsNan(VerrinMath::AverageVector({})));

    // The whole buffer counts, whatever the particles' lifetimes.
    std::vector<Engine::Particle> particles(3);
    particles[0].position = {3, 0, 0};
    particles[1].position = {0, 6, 0};
    particles[1].remainingLifetime = 1.0f;
    Vector3 center;
    VerrinMath::ParticleVolumeAverage(particles, center);
    EXPECT_TRUE(center.ExactlyEquals({1, 2, 0}));
    // The empty buffer overwrites center with NaN; the result of the previous call does not
    // survive.
    VerrinMath::ParticleVolumeAverage({}, center);
    EXPECT_TRUE(VerrinMath::IsNan(center));
}

TEST(VerrinMath, RandomizedIndexArrayIsAPermutation) {
    std::vector<int32_t> indices = VerrinMath::GetRandomizedIndexArray(50);
    ASSERT_EQ(indices.size(), 50u);
    // A copy is sorted and compared with 0 to 49, which proves that each index occurs exactly once
    // without depending on the random order.
    std::vector<int32_t> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_TRUE(VerrinMath::GetRandomizedIndexArray(0).empty());
    EXPECT_THROW(VerrinMath::GetRandomizedIndexArray(-1), Engine::ArgumentOutOfRangeException);

    EXPECT_TRUE(VerrinMath::DoesCollectionContainIndex(3, 0));
    EXPECT_TRUE(VerrinMath::DoesCollectionContainIndex(3, 2));
    EXPECT_FALSE(VerrinMath::DoesCollectionContainIndex(3, 3));
    EXPECT_FALSE(VerrinMath::DoesCollectionContainIndex(3, -1));
}

TEST(VerrinMath, Interpolation) {
    EXPECT_EQ(VerrinMath::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(VerrinMath::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(VerrinMath::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    // A falling interpolation stays between its ends too.
    EXPECT_EQ(VerrinMath::Lerp(10.0f, 0.0f, 0.25f), 7.5f);
    EXPECT_EQ(VerrinMath::Lerp(10.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(VerrinMath::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(VerrinMath::LinearInterpolation(0.0f, 10.0f, -0.5f), -5.0f);

    EXPECT_EQ(VerrinMath::Lerp(2.0, 4.0, 0.5f), 3.0);
    EXPECT_EQ(VerrinMath::Lerp(2.0, 4.0, 3.0f), 4.0);
    EXPECT_EQ(VerrinMath::LerpUnclamped(2.0, 4.0, 2.0f), 6.0);
    // Double precision throughout: the float sum would lose the 1.
    EXPECT_EQ(VerrinMath::Lerp(1e9, 1e9 + 2.0, 0.5f), 1e9 + 1.0);

    EXPECT_EQ(VerrinMath::BilinearInterpolation(0, 1, 2, 3, 0.5f, 0.5f), 1.5f);
    EXPECT_EQ(VerrinMath::TrilinearInterpolation(0, 1, 2, 3, 4, 5, 6, 7, 0.5f, 0.5f, 0.5f), 3.5f);
    // At weights of 0 and 1 a single corner is left: (1, 0, 1) selects the one holding 5.
    EXPECT_EQ(VerrinMath::TrilinearInterpolation(0, 1, 2, 3, 4, 5, 6, 7, 1, 0, 1), 5.0f);

    // The argument orders differ: Ratio takes value, max, min, while InverseLerpUnclamped takes
    // min, max, value. Both unclamped forms give 15 / 10 = 1.5.
    EXPECT_EQ(VerrinMath::Ratio(5, 10, 0), 0.5f); // value, max, min
    EXPECT_EQ(VerrinMath::Ratio(15, 10, 0), 1.0f);
    EXPECT_EQ(VerrinMath::RatioUnclamped(15, 10, 0), 1.5f);
    EXPECT_EQ(VerrinMath::InverseLerpUnclamped(0, 10, 15), 1.5f);
}

// PlanarDistance leaves out the height, so (3, -7, 4) is sqrt(9 + 16) = 5 away. IsWithinDistance
// counts a point exactly at the limit as within.
TEST(VerrinMath, Distances) {
    EXPECT_EQ(VerrinMath::PlanarDistance({0, 5, 0}, {3, -7, 4}), 5.0f);
    EXPECT_TRUE(VerrinMath::IsWithinDistance({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_FALSE(VerrinMath::IsWithinDistance({0, 0, 0}, {3, 4, 0}, 4.99f));
    EXPECT_TRUE(VerrinMath::Convert3DVto2DV({1, 2, 3}).ExactlyEquals({1, 3}));

    // The direction is normalised first, so its length 2 does not double the speed. A zero
    // direction gives 0.
    EXPECT_FLOAT_EQ(VerrinMath::SpeedTowardsDirection({3, 4, 0}, {2, 0, 0}), 3.0f);
    EXPECT_FLOAT_EQ(VerrinMath::SpeedTowardsDirection({-3, 4, 0}, {1, 0, 0}), 3.0f); // never negative
    EXPECT_EQ(VerrinMath::SpeedTowardsDirection({1, 1, 1}, {0, 0, 0}), 0.0f);
}

// The limit is inclusive, and each pair of cases puts it just either side of the true angle. (1,
// 0, 0) and (1, 1, 0) are 45 degrees apart, so 44 fails and 46 passes. In Vertical mode (0, 1, 1)
// rises 45 degrees and (3, -3, 0) falls 45, each against a level vector, whichever way the two
// face.
TEST(VerrinMath, IsWithinVectorAngle) {
    struct Case {
        Vector3 a, b;
        float angle;
        Mode mode;
        bool expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {1, 1, 0}, 44, Mode::Normal, false},
        {{1, 0, 0}, {1, 1, 0}, 46, Mode::Normal, true},
        // Horizontal: heights are ignored.
        {{1, 0, 0}, {1, 5, 0}, 1, Mode::Horizontal, true},
        {{1, 0, 0}, {1, 5, 0}, 10, Mode::Normal, false},
        {{1, 1, 0}, {0, 1, 1}, 80, Mode::Horizontal, false},
        {{1, 1, 0}, {0, 1, 1}, 91, Mode::Horizontal, true},
        // Vertical: only the difference in elevation counts, not the turn about up.
        {{1, 0, 0}, {0, 0, 1}, 1, Mode::Vertical, true},
        {{1, 0, 0}, {0, 1, 1}, 40, Mode::Vertical, false},
        {{1, 0, 0}, {0, 1, 1}, 50, Mode::Vertical, true},
        {{0, 0, -2}, {3, -3, 0}, 50, Mode::Vertical, true},
        {{0, 0, -2}, {3, -3, 0}, 40, Mode::Vertical, false},
        // A zero vector counts as angle 0.
        {{0, 0, 0}, {1, 0, 0}, 0, Mode::Normal, true},
        {{0, 0, 0}, {1, 0, 0}, -1, Mode::Normal, false},
        {{0, 0, 0}, {1, 0, 0}, 0, Mode::Vertical, true},
        {{0, 3, 0}, {1, 0, 0}, 0, Mode::Horizontal, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerrinMath::IsWithinVectorAngle(c.a, c.b, c.angle, c.mode), c.expected)
            << c.a.ToString() << " " << c.b.ToString() << " " << c.angle << " mode " << static_cast<int>(c.mode);
    }
}

TEST(VerrinMath, DirectionSimilarity) {
    EXPECT_EQ(VerrinMath::DirectionSimilarity({0, 0, 2}, {0, 0, 5}), 1.0f);
    EXPECT_FLOAT_EQ(VerrinMath::DirectionSimilarity({1, 0, 0}, {0, 1, 0}), 0.5f);
    EXPECT_FLOAT_EQ(VerrinMath::DirectionSimilarity({1, 0, 0}, {-1, 0, 0}), 0.0f);
    // A zero vector has no direction and counts as fully similar, in line with its angle of 0 in
    // IsWithinVectorAngle.
    EXPECT_EQ(VerrinMath::DirectionSimilarity({0, 0, 0}, {-1, 0, 0}), 1.0f);
}

// The angle goes from the first rotation to the second, and its sign depends on the axis, so the
// same turn is 90 about up and -90 about down. From 30 to 100 degrees it is 70.
TEST(VerrinMath, SignedAngleBetweenRotations) {
    const Quaternion id = Quaternion::identity();
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_EQ(VerrinMath::SignedAngle(quarter, quarter, Vector3::up()), 0.0f);
    EXPECT_NEAR(VerrinMath::SignedAngle(id, quarter, Vector3::down()), -90.0f, 1e-3f);
    EXPECT_NEAR(VerrinMath::SignedAngle(id, quarter, Vector3::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(VerrinMath::SignedAngle(Quaternion::AngleAxis(30, Vector3::up()),
                                        Quaternion::AngleAxis(100, Vector3::up()), Vector3::up()),
                70.0f, 1e-3f);
    // A three-quarter turn reads as the quarter turn the other way.
    EXPECT_NEAR(VerrinMath::SignedAngle(id, Quaternion::AngleAxis(270, Vector3::up()), Vector3::up()), -90.0f, 1e-3f);
}

// The quadrants are centred on 0, 90, 180 and 270 degrees, and each includes its lower edge: 45 is
// already 1 while 44.9 is still 0. Angles wrap, so -90 is read as 270 and gives 3, and 315 is back
// in 0. NaN gives -1, which a caller must check before using the result as an index.
TEST(VerrinMath, GetQuadrant) {
    const std::pair<float, int32_t> cases[] = {{-30, 0}, {90, 1},  {315, 0}, {225, 3}, {44.9f, 0}, {45, 1},
                                               {135, 2}, {-90, 3}, {0, 0},   {359, 0}, {kNaN, -1}};
    for (const auto& [angle, quadrant] : cases) EXPECT_EQ(VerrinMath::GetQuadrant(angle), quadrant) << angle;
}

TEST(VerrinMath, MinMaxAndAbs) {
    EXPECT_EQ(VerrinMath::Min(5, 3, 8, -1, 4, 9, 2, 7), -1.0f);
    EXPECT_EQ(VerrinMath::Min(5, 3, 8), 3.0f);
    EXPECT_EQ(VerrinMath::Max(5, 3, 8), 8.0f);
    EXPECT_EQ(VerrinMath::Min(Vector3(3, -2, 1)), -2.0f);
    EXPECT_EQ(VerrinMath::Max(Vector3(3, -2, 1)), 3.0f);
    float lo = 0;
    float hi = 0;
    VerrinMath::GetMinMax(5, 2, lo, hi);
    EXPECT_EQ(lo, 2.0f);
    EXPECT_EQ(hi, 5.0f);
    VerrinMath::GetMinMax(2, 5, lo, hi);
    EXPECT_EQ(lo, 2.0f);
    EXPECT_EQ(hi, 5.0f);
    EXPECT_TRUE(VerrinMath::Abs({-1, 2, -3}).ExactlyEquals({1, 2, 3}));
}

// Fractions move outwards, 1.2 to 2 and -1.2 to -2, while whole numbers stay. NaN and values an
// int32 cannot hold, such as 3e9, give INT_MIN, so that result can mean a failed conversion.
TEST(VerrinMath, CeilPositiveFloorNegativeRoundsAwayFromZero) {
    const std::pair<float, int32_t> cases[] = {{1.2f, 2}, {-1.2f, -2}, {3, 3},           {-3, -3},
                                               {0, 0},    {-0.0f, 0},  {kNaN, INT_MIN}, {3e9f, INT_MIN}};
    for (const auto& [x, expected] : cases) EXPECT_EQ(VerrinMath::CeilPositiveFloorNegative(x), expected) << x;
    EXPECT_EQ(VerrinMath::CeilPositiveFloorNegative(Vector3(1.5f, -0.5f, 0)), Engine::Vector3Int(2, -1, 0));
}

// The axis with the largest absolute value wins, and a tie goes to the earlier axis, as (1, 2, 2)
// gives 1. The sign is reported separately, since the index alone cannot tell -5 from 5. A zero
// vector gives axis 0 with sign 1, so sign is never left unset.
TEST(VerrinMath, MaxAxis) {
    int32_t sign = 0;
    EXPECT_EQ(VerrinMath::MaxAxis({-5, 1, 0}, sign), 0);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(VerrinMath::MaxAxis({1, 1, 1}), 0);
    EXPECT_EQ(VerrinMath::MaxAxis({1, 2, 2}), 1);
    EXPECT_EQ(VerrinMath::MaxAxis({0, 0, -3}, sign), static_cast<int32_t>(Axis::Z));
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(VerrinMath::MaxAxis({0, 0, 0}, sign), 0);
    EXPECT_EQ(sign, 1);
    EXPECT_TRUE(VerrinMath::MaxAxisAlignedDirection({0.2f, -0.9f, 0.3f}).ExactlyEquals({0, -1, 0}));
    EXPECT_TRUE(VerrinMath::MaxAxisAlignedDirection({0.2f, 0.1f, 0.3f}).ExactlyEquals({0, 0, 1}));
    EXPECT_FALSE(VerrinMath::IsNan({1, 2, 3}));
    EXPECT_TRUE(VerrinMath::IsNan({1, kNaN, 3}));
}

// Where the remainder and the modulus differ in sign, the modulus is added: -1 % 5 is -1, and -1 +
// 5 = 4; 5 % -3 is 2, and 2 - 3 = -1. INT_MIN is -INT_MAX - 1, so its remainder is -1 and the
// result INT_MAX - 1. INT_MIN with -1 needs care because the quotient does not fit in an int.
TEST(VerrinMath, ModTakesTheSignOfTheModulus) {
    struct Case {
        int32_t x, m, expected;
    };
    const Case cases[] = {
        {-1, 5, 4}, {7, 5, 2}, {5, 5, 0}, {-5, 5, 0}, {0, 5, 0}, {5, -3, -1},
        // Operands near the ends of the int range neither overflow nor trap.
        {INT_MAX - 1, INT_MAX, INT_MAX - 1}, {INT_MIN, INT_MAX, INT_MAX - 1}, {INT_MIN, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VerrinMath::Mod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
    EXPECT_THROW(VerrinMath::Mod(3, 0), Engine::ArgumentOutOfRangeException);
}

// Bit numbers wrap at 32 even for a byte. Bit 9 is therefore not folded to bit 1 but falls outside
// the byte, and setting or resetting it changes nothing, while 35 wraps to 3 and reads the bit set
// before. In an int32, bit 31 is the sign bit, so setting it alone gives INT_MIN.
TEST(VerrinMath, Bits) {
    uint8_t byte = 0;
    VerrinMath::SetBit(byte, 9);
    EXPECT_EQ(byte, 0);
    VerrinMath::SetBit(byte, 3, true);
    EXPECT_EQ(byte, 8);
    EXPECT_TRUE(VerrinMath::GetBit(byte, 3));
    EXPECT_TRUE(VerrinMath::GetBit(byte, 35)); // bit numbers wrap at 32
    VerrinMath::SetBit(byte, 3, false);
    EXPECT_EQ(byte, 0);
    uint8_t full = 0xFF;
    VerrinMath::ResetBit(full, 9);
    EXPECT_EQ(full, 0xFF);

    EXPECT_TRUE(VerrinMath::GetBit(static_cast<int32_t>(0x80000000u), 31));
    EXPECT_FALSE(VerrinMath::GetBit(static_cast<int32_t>(0x7FFFFFFF), 31));
    int32_t mask = 0;
    VerrinMath::SetBit(mask, 31);
    EXPECT_EQ(mask, INT_MIN);
    VerrinMath::SetBit(mask, 33); // bit 1
    EXPECT_EQ(mask, INT_MIN | 2);
    mask = -1;
    VerrinMath::ResetBit(mask, 0);
    EXPECT_EQ(mask, -2);
}

namespace {
// One engine frame of a quarter second, so the motion functions divide by 0.25.
class VerrinMathMotion : public ::testing::Test {
protected:
    // The frame time is asserted before any test body runs, because the expected values in these
    // tests are worked out for it. A quarter is exact in binary, so equality is the right check.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::FrameLoop::Step(0.25f);
        ASSERT_EQ(Engine::Time::deltaTime(), 0.25f);
    }
    void TearDown() override { Engine::Application::Reset(); }
};
} // namespace

// The displacement over the frame time is the speed: 1 / 0.25 = 4. In the second case the scale of
// 2 doubles it to 8 and the shared height cancels out.
TEST_F(VerrinMathMotion, VelocityIsTurnedAboutUpAndScaled) {
    EXPECT_TRUE(Near(VerrinMath::Velocity({1, 0, 0}, {0, 0, 0}, 0, 1), {4, 0, 0}));
    // A quarter turn about up takes +x to -z.
    EXPECT_TRUE(Near(VerrinMath::Velocity({1, 2, 0}, {0, 2, 0}, 90, 2), {0, 0, -8}));
}

TEST_F(VerrinMathMotion, TorqueFadesInBetweenStartAndThreshold) {
    // 60 degrees about up in one frame: vector part (0, 0.5, 0) per 0.25 s = (0, 2, 0), magnitude 2.
    const Quaternion last = Quaternion::identity();
    // The factor rises from 0 at the start value to 1 at the threshold. With start 1 and threshold
    // 3, magnitude 2 gives (2 - 1) / (3 - 1) = 0.5, so the result is (0, 2, 0) * 0.5 * 3 = (0, 3,
    // 0). Past the threshold the factor stays 1, which gives 2 * 3 = 6.
    const Quaternion turned = Quaternion::AngleAxis(60, Vector3::up());
    EXPECT_TRUE(Near(VerrinMath::Torque(turned, last, 2.5f, 3, 0, 1), {0, 0, 0}));      // below start
    EXPECT_TRUE(Near(VerrinMath::Torque(turned, last, 1, 3, 0, 3), {0, 3, 0}));         // halfway: 0.5 * 3
    EXPECT_TRUE(Near(VerrinMath::Torque(turned, last, 0.5f, 1.5f, 0, 3), {0, 6, 0}));   // past the threshold
    const Quaternion tilted = Quaternion::AngleAxis(60, Vector3::right());
    EXPECT_TRUE(Near(VerrinMath::Torque(tilted, last, 0, 1, 90, 1), {0, 0, -2}));       // turned about up
}

TEST_F(VerrinMathMotion, SmoothDampStepsTowardsTheTarget) {
    // Each component through the scalar smooth-damp (omega 4, x 1), then normalised: worked by hand.
    const Quaternion current = Quaternion::identity();
    const Quaternion target = Quaternion::AngleAxis(90, Vector3::up());
    // All four components start at 0, meaning at rest; an identity quaternion would set w moving.
    // SmoothDamp both reads and writes this value, so a caller keeps it from frame to frame.
    Quaternion velocity{0, 0, 0, 0};
    const Quaternion result = VerrinMath::SmoothDamp(current, target, velocity, 0.5f);
    EXPECT_NEAR(result.x, 0.0f, 1e-6f);
    EXPECT_NEAR(result.y, 0.19779551f, 1e-5f);
    EXPECT_NEAR(result.z, 0.0f, 1e-6f);
    EXPECT_NEAR(result.w, 0.98024331f, 1e-5f);
    // The velocity written back comes from the normalised result: 0.1978 / 0.25 = 0.7912 for y,
    // and (0.98024 - 1) / 0.25 = -0.0790 for w.
    EXPECT_NEAR(velocity.y, 0.79118203f, 1e-4f); // (result - current) / dt
    EXPECT_NEAR(velocity.w, -0.07902678f, 1e-4f);

    // The target's other sign is the same rotation: it is taken in current's hemisphere.
    Quaternion velocity2{0, 0, 0, 0};
    const Quaternion flipped{-target.x, -target.y, -target.z, -target.w};
    EXPECT_TRUE(VerrinMath::SmoothDamp(current, flipped, velocity2, 0.5f).ExactlyEquals(result));
}

TEST(VerrinMath, PDControllerAtRestOnlyDamps) {
    // Desired equals current: only -kd * angular velocity, with kd = 4.5 * 2 * 1 = 9, expressed in the
    // principal axes (body rotation after the tensor's own rotation), scaled there by (1, 2, 3) and
    // turned back. Worked by hand: (-20.25, 0, -3.8971143).
    const Quaternion current = Quaternion::AngleAxis(30, Vector3::up());
    // Step by step, the damping vector (-9, 0, 0) becomes about (0, 7.794, -4.5) in the principal
    // axes, (0, 15.588, -13.5) after scaling, and (-20.25, 0, -3.897) once turned back. Scaling
    // before the change of axes, or applying the two rotations in the other order, would give a
    // different torque.
    const Quaternion tensorRotation = Quaternion::AngleAxis(90, Vector3::forward());
    const Vector3 torque =
        VerrinMath::QuaternionPDController(current, {1, 0, 0}, tensorRotation, {1, 2, 3}, current, 2.0f, 1.0f);
    EXPECT_TRUE(Near(torque, {-20.25f, 0.0f, -3.8971143f}));
}

TEST(VerrinMath, PDControllerTurnsTheShorterWay) {
    // kp = 9 at 1 Hz; a quarter turn about up is pi/2 rad: 9 * pi / 2 about up.
    const Quaternion desired = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion id = Quaternion::identity();
    const Vector3 expected{0.0f, 14.137167f, 0.0f};
    // With no angular velocity the damping term vanishes, and the unit inertia leaves the
    // proportional term unscaled, so the expected vector is kp times the angle.
    EXPECT_TRUE(Near(VerrinMath::QuaternionPDController(id, {}, id, {1, 1, 1}, desired, 1.0f, 1.0f), expected));
    const Quaternion negated{-desired.x, -desired.y, -desired.z, -desired.w}; // same rotation
    EXPECT_TRUE(Near(VerrinMath::QuaternionPDController(id, {}, id, {1, 1, 1}, negated, 1.0f, 1.0f), expected));
}

// The curve starts at the second point and ends at the third; the outer two just shape the slope.
// At 0.5 the weights are (-1, 9, 9, -1) / 16, so 0, 1, 2, 3 gives (9 + 18 - 3) / 16 = 1.5 and 0,
// 1, 1, 0 gives 18 / 16 = 1.125.
TEST(VerrinMath, CatmullRomRunsThroughTheMiddlePoints) {
    EXPECT_EQ(VerrinMath::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_EQ(VerrinMath::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 1.0f), 2.0f);
    EXPECT_EQ(VerrinMath::CatmullRom(0.0f, 1.0f, 2.0f, 3.0f, 0.5f), 1.5f);
    EXPECT_EQ(VerrinMath::CatmullRom(0.0f, 1.0f, 1.0f, 0.0f, 0.5f), 1.125f);
    const Vector3 v = VerrinMath::CatmullRom(Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(9, 9, 9), 1);
    EXPECT_TRUE(v.ExactlyEquals({4, 5, 6}));
    const Vector2 w = VerrinMath::CatmullRom(Vector2(0, 0), Vector2(1, 2), Vector2(4, 5), Vector2(9, 9), 0);
    EXPECT_TRUE(w.ExactlyEquals({1, 2}));
}

// The result holds the position in x and the value in y, and the second argument sets how finely
// each segment is sampled. (-1, 0) is the answer for the all-negative list and for the empty one,
// so a caller should test for a negative position before using it.
TEST(VerrinMath, CatmullRomMaxima) {
    EXPECT_TRUE(VerrinMath::CalculateCatmullRomMaxima(std::vector<float>{-1, -2, -3}, 1).ExactlyEquals({-1, 0}));
    EXPECT_TRUE(VerrinMath::CalculateCatmullRomMaxima(std::vector<float>{0, 5, 0, 0}, 1).ExactlyEquals({1, 5}));
    EXPECT_TRUE(VerrinMath::CalculateCatmullRomMaxima({}, 4).ExactlyEquals({-1, 0}));
    // The spline between the two 1s bulges to 1.125 halfway, at position 1.5.
    EXPECT_TRUE(VerrinMath::CalculateCatmullRomMaxima(std::vector<float>{0, 1, 1, 0}, 2).ExactlyEquals({1.5f, 1.125f}));
    // Ties keep the earlier candidate.
    EXPECT_TRUE(VerrinMath::CalculateCatmullRomMaxima(std::vector<float>{3, 0, 3, 0}, 1).ExactlyEquals({0, 3}));
}

// Heights sit at the middle of equal slices of -1..1, that is -1 + (2i + 1) / 4 for four
// directions, so neither pole is hit. The horizontal radius sqrt(1 - y * y) then brings each
// vector to length 1.
TEST(VerrinMath, SphereDirections) {
    const auto directions = VerrinMath::GetOutwardSphereDirections(4);
    std::vector<Vector3> first;
    for (Vector3 d : directions) first.push_back(d);
    ASSERT_EQ(first.size(), 4u);
    const float ys[] = {-0.75f, -0.25f, 0.25f, 0.75f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i].y, ys[i]);
        EXPECT_NEAR(first[i].magnitude(), 1.0f, 1e-6f);
    }
    EXPECT_TRUE(Near(first[0], {0.6614378f, -0.75f, 0.0f}, 1e-6f)); // angle 0, radius sqrt(1 - 0.5625)

    // Iterating again starts over: the value itself never advanced.
    std::size_t again = 0;
    for (Vector3 d : directions) EXPECT_TRUE(d.ExactlyEquals(first[again++]));
    EXPECT_EQ(again, 4u);

    // An enumerator that has reached the end stays there, and a further MoveNext goes on returning
    // false.
    auto e = directions.GetEnumerator();
    int count = 0;
    while (e.MoveNext()) ++count;
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(e.MoveNext());

    int none = 0;
    for (Vector3 d : VerrinMath::GetOutwardSphereDirections(0)) {
        (void)d;
        ++none;
    }
    EXPECT_EQ(none, 0);
}

TEST(ComparisonExtensions, Compare) {
    struct Case {
        Comparison comparison;
        bool less, equal, greater; // results for (1, 2), (2, 2), (3, 2)
    };
    const Case cases[] = {
        {Comparison::Equal, false, true, false},          {Comparison::NotEqual, true, false, true},
        {Comparison::GreaterThan, false, false, true},    {Comparison::GreaterThanEqual, false, true, true},
        {Comparison::LessThan, true, false, false},       {Comparison::LessThanEqual, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compare(c.comparison, 1, 2), c.less) << static_cast<int>(c.comparison);
        EXPECT_EQ(Compare(c.comparison, 2, 2), c.equal) << static_cast<int>(c.comparison);
        EXPECT_EQ(Compare(c.comparison, 3, 2), c.greater) << static_cast<int>(c.comparison);
    }
    // A try block is used because the exception itself is inspected: it must name the parameter
    // and mention the unknown value 9.
    try {
        Compare(static_cast<Comparison>(9), 1, 2);
        FAIL() << "expected ArgumentOutOfRangeException";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "comparison");
        EXPECT_NE(std::string(e.what()).find('9'), std::string::npos);
    }
}

// Expects nine lines in call order: three for the cross, three for the explicit pose and three for
// the scene object's transform. The cross reaches 0.5 to each side of its point, so its lines are
// 1 long. The pose's right axis, 3 long and turned to -z, runs from (1, 0, 0) to (1, 0, -3).
TEST(VerrinMath, DebugDrawing) {
    Engine::Application::Reset();
    Engine::Debug::ClearRecordedLines();
    Engine::Debug::SetRecording(true);
    const Engine::Color yellow{1, 1, 0, 1};
    VerrinMath::DebugDrawCross({1, 2, 3}, yellow, 4.0f, 0.5f);
    // A quarter turn about up: right becomes -forward, forward becomes right.
    const Quaternion turn = Quaternion::AngleAxis(90, Vector3::up());
    VerrinMath::DebugDrawTransform({1, 0, 0}, turn, 2.0f, 3.0f);
    Engine::SceneObject* object = Engine::SceneObject::Create("Axes");
    object->transform().SetPositionAndRotation({0, 5, 0}, turn);
    VerrinMath::DebugDrawTransform(object->transform(), 1.0f, 2.0f);
    // Copied by value, because the recorder is emptied before the comparison. Restoring the engine
    // first means a failed assertion below cannot leave recording on for later tests.
    std::vector<Engine::DebugLine> lines = Engine::Debug::recordedLines();
    Engine::Debug::SetRecording(false);
    Engine::Debug::ClearRecordedLines();
    Engine::Application::Reset();

    struct Expected {
        Vector3 start, end;
        Engine::Color color;
        float duration;
    };
    const Expected expected[] = {
        {{1, 1.5f, 3}, {1, 2.5f, 3}, yellow, 4},      {{1, 2, 2.5f}, {1, 2, 3.5f}, yellow, 4},
        {{0.5f, 2, 3}, {1.5f, 2, 3}, yellow, 4},      {{1, 0, 0}, {1, 0, -3}, Engine::Color::red(), 2},
        {{1, 0, 0}, {1, 3, 0}, Engine::Color::green(), 2}, {{1, 0, 0}, {4, 0, 0}, Engine::Color::blue(), 2},
        {{0, 5, 0}, {0, 5, -2}, Engine::Color::red(), 1}, {{0, 5, 0}, {0, 7, 0}, Engine::Color::green(), 1},
        {{0, 5, 0}, {2, 5, 0}, Engine::Color::blue(), 1},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(Near(lines[i].start, expected[i].start)) << i;
        EXPECT_TRUE(Near(lines[i].end, expected[i].end)) << i;
        EXPECT_EQ(lines[i].color, expected[i].color) << i;
        EXPECT_EQ(lines[i].duration, expected[i].duration) << i;
    }
}

} // namespace VerrinMathTests
