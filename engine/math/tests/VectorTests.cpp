/*
 * Covers the float vectors, mainly where a formula could divide by zero or go past its target.
 * Very short vectors normalise to zero, equality has a small tolerance, and stepping functions
 * stop at the target. ExactlyEquals is used where a result must be the target or zero itself, Near
 * where rounding is expected.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "TestHelpers.h"

namespace VectorTests {

using namespace Engine;
using Engine::Testing::Near;

TEST(Vector3, NormalisingAtTheThresholdGivesZero) {
    struct Case { Vector3 v; Vector3 expected; };
    const Case cases[] = {
        {{1e-5f, 0.0f, 0.0f}, Vector3::zero()},           // exactly at the threshold
        {{0.0f, 0.0f, 9e-6f}, Vector3::zero()},
        {{0.0f, 1.1e-5f, 0.0f}, Vector3::up()},           // just above it
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.v.normalized(), c.expected)) << c.v.ToString();
        // The in-place form must agree bit for bit with the copying one, including on both sides
        // of the threshold.
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_TRUE(inPlace.ExactlyEquals(c.v.normalized()));
    }
    EXPECT_TRUE(Vector2(1e-5f, 0.0f).normalized().ExactlyEquals(Vector2::zero()));
    // The same limit applies in four dimensions, with w counted in the length.
    EXPECT_TRUE(Vector4(0.0f, 0.0f, 0.0f, 1e-5f).normalized().ExactlyEquals(Vector4::zero()));
}

TEST(Vector3, EqualityIsApproximateExactHelperIsNot) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 tiny(a.x + 5e-6f, a.y, a.z);  // squared distance ~2.5e-11
    const Vector3 off(a.x + 2e-5f, a.y, a.z);   // squared distance ~4e-10
    // The tolerance of == lies between the two offsets above, so 5e-6 counts as equal and 2e-5
    // does not.
    EXPECT_TRUE(a == tiny);
    EXPECT_FALSE(a.ExactlyEquals(tiny));
    EXPECT_FALSE(a == off);
    // Valid indices are 0 to 2.
    EXPECT_THROW(a[3], IndexOutOfRangeException);
}

TEST(Vector3, AnglesProjectionsAndReflection) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), -Vector3::right()), 180.0f);
    // A zero vector has no direction; the angle is defined as 0 rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    // The axis decides the sign, so turning it round negates the same angle.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f);
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));

    const Vector3 v(2.0f, 3.0f, -4.0f);
    // The target vector need not have unit length: (3 * 5) / 25 * 5 = 3.
    EXPECT_TRUE(Near(Vector3::Project(v, {0.0f, 5.0f, 0.0f}), {0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0.0f, 2.0f, 0.0f}), {2.0f, 0.0f, -4.0f}));
    EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
    // In two dimensions, counterclockwise is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
}

TEST(Vector3, StepsAndClamps) {
    const Vector3 from(0.0f, 0.0f, 0.0f), to(0.0f, 0.0f, 10.0f);
    EXPECT_TRUE(Near(Vector3::MoveTowards(from, to, 3.0f), {0.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(Vector3::MoveTowards(from, to, 30.0f).ExactlyEquals(to));
    // A negative step moves away from the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards(from, to, -2.0f), {0.0f, 0.0f, -2.0f}));
    // The length is 10, so both components are halved to reach 5; shorter vectors are left as they
    // are.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 1.0f, 0.0f}, 5.0f), {0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::Lerp(from, to, 1.5f), to));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(from, to, 1.5f), {0.0f, 0.0f, 15.0f}));

    // Slerp keeps on the arc and interpolates the length, also for opposite vectors.
    EXPECT_TRUE(Near(Vector3::Slerp({2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, 0.5f),
                     Vector3(std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)) * 3.0f));
    // Between opposite vectors the plane of the arc is not determined, so the test asks just for a
    // unit vector at right angles to the ends.
    const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0.0f, 1e-6f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    Vector3 current(0.0f, 0.0f, 0.0f), velocity;
    const Vector3 target(3.0f, -4.0f, 0.0f);
    for (int i = 0; i < 300; ++i) {
        // velocity is updated by the call and must persist from step to step; resetting it would
        // lose the motion.
        current = Vector3::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // The product is positive while current is on the starting side, 25 at the origin, and
        // reaches 0 at the target. A negative value means it has passed.
        ASSERT_GE(Vector3::Dot(current - target, -target), 0.0f) << "overshoot at step " << i;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));
}

} // namespace VectorTests
