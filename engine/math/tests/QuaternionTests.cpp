/*
 * Fixes the rotation conventions: angles in degrees, Euler order z, x, y, and products that apply
 * the right operand first. Since q and -q are the same turn, and several Euler triples can
 * describe one rotation, results are mostly compared through SameRotation or by rotating a vector.
 * Exact comparison is kept for fallbacks such as a zero axis, a zero direction or a zero
 * quaternion, which must give the identity. AxisTurn supplies the reference rotations.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "TestHelpers.h"

namespace QuaternionTests {

using namespace Engine;
using Engine::Testing::Near;
using Engine::Testing::SameRotation;

namespace {
// Puts the axis first, the reverse of AngleAxis, so that composed turns read in order.
Quaternion AxisTurn(Vector3 axis, float degrees) { return Quaternion::AngleAxis(degrees, axis); }
} // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    // Read from right to left, this turns 50 about z, then 30 about x, then 40 about y.
    const Quaternion composed =
        AxisTurn(Vector3::up(), 40.0f) * AxisTurn(Vector3::right(), 30.0f) * AxisTurn(Vector3::forward(), 50.0f);
    EXPECT_TRUE(SameRotation(q, composed, 1e-4f));
}

TEST(Quaternion, EulerRoundTripsInZeroTo360) {
    struct Case { Vector3 in; Vector3 out; };
    // Negative or oversized input comes back wrapped, such as -10 as 350 and 400 as 40.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{45.0f, 190.0f, 275.0f}, {45.0f, 190.0f, 275.0f}},
        {{89.0f, 10.0f, 5.0f}, {89.0f, 10.0f, 5.0f}},
        {{271.0f, 359.0f, 1.0f}, {271.0f, 359.0f, 1.0f}},
        {{400.0f, 720.0f, -360.0f}, {40.0f, 0.0f, 0.0f}},
        // x beyond +-90 comes back as the equivalent triple with x in the range.
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper end is excluded, so a full turn has to be reported as 0.
            EXPECT_LT(e[i], 360.0f);
        }
        // Near does not wrap angles, so 359.999 in place of an expected 0 would fail here even
        // though the rotation is almost the same.
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << "in " << c.in.ToString();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in), 1e-3f));
    }
}

TEST(Quaternion, EulerAtGimbalLockKeepsTheRotation) {
    // With x at 90 or -90 degrees, the y and z turns share one axis and only their combination can
    // be recovered. The angles may therefore differ from the input, and the test compares
    // rotations instead.
    const Vector3 cases[] = {{90.0f, 30.0f, 20.0f}, {-90.0f, 30.0f, 20.0f}, {90.0f, 0.0f, 0.0f}, {270.0f, 123.0f, 45.0f},
                             {89.99999f, 10.0f, 70.0f}};
    for (const auto& in : cases) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << in.ToString() << " -> " << e.ToString();
        // x itself is still determined: -90 reads back as 270.
        EXPECT_TRUE(std::fabs(e.x - 90.0f) < 0.05f || std::fabs(e.x - 270.0f) < 0.05f) << e.ToString();
    }
}

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    const Quaternion a = AxisTurn(Vector3::up(), 90.0f);
    const Quaternion b = AxisTurn(Vector3::right(), 90.0f);
    const Vector3 v(0.3f, -1.2f, 2.0f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    // Shows that the two orders really differ for v; otherwise the check above could not detect
    // swapped operands.
    EXPECT_FALSE((a * b) * v == (b * a) * v);
    // b takes forward to down, a leaves down alone.
    EXPECT_TRUE(Near((a * b) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(a * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, AngleAxisBothWays) {
    struct Case { float angle; Vector3 axis; float outAngle; Vector3 outAxis; };
    // Angles come back non-negative, so -90 about up turns into 90 about down. The input axis need
    // not have unit length, and a zero turn, which has no axis of its own, reports right.
    const Case cases[] = {
        {90.0f, {0.0f, 2.0f, 0.0f}, 90.0f, {0.0f, 1.0f, 0.0f}},
        {-90.0f, {0.0f, 1.0f, 0.0f}, 90.0f, {0.0f, -1.0f, 0.0f}},
        {270.0f, {1.0f, 0.0f, 0.0f}, 270.0f, {1.0f, 0.0f, 0.0f}},  // the long way stays long
        {0.0f, {0.0f, 0.0f, 1.0f}, 0.0f, {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        float angle = -1.0f;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.outAngle, 1e-3f) << c.angle;
        EXPECT_TRUE(Near(axis, c.outAxis, 1e-4f)) << c.angle;
    }
    EXPECT_TRUE(Quaternion::AngleAxis(30.0f, Vector3::zero()).ExactlyEquals(Quaternion::identity()));
}

TEST(Quaternion, InverseIsTrueInverseForNonUnit) {
    // The squared length is 7/4, so conjugating alone would give a product with w = 1.75. Inverse
    // must also divide by the squared length to reach 1.
    const Quaternion q(0.0f, 0.0f, 0.0f, 0.5f * std::sqrt(7.0f));  // a scaled identity
    const Quaternion inv = Quaternion::Inverse(q);
    const Quaternion prod = q * inv;
    EXPECT_NEAR(prod.w, 1.0f, 1e-6f);
    EXPECT_FALSE(Quaternion::Conjugate(q).ExactlyEquals(inv));

    const Quaternion r = Quaternion::Euler(10.0f, 70.0f, -30.0f);
    EXPECT_TRUE(Near(Quaternion::Inverse(r) * (r * Vector3(1.0f, 2.0f, 3.0f)), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(r), Quaternion::Conjugate(r), 1e-4f));
}

TEST(Quaternion, FromToAndLookRotation) {
    struct Case { Vector3 from, to; };
    // For opposite vectors a half turn about any perpendicular axis is valid, so the loop checks
    // where the vector lands and that the result has unit length, not which axis was chosen.
    const Case cases[] = {
        {Vector3::right(), Vector3::up()},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {Vector3::forward(), Vector3::back()},  // opposite
        {Vector3::up(), {0.0f, 5.0f, 0.0f}},      // same
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f)) << c.from.ToString();
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f);
    }
    // Shortest arc: the turn from right to up is 90 degrees about +z.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::right(), Vector3::up()),
                             AxisTurn(Vector3::forward(), 90.0f), 1e-4f));

    const Vector3 fwd(1.0f, 0.5f, -2.0f);
    // The up vector is a hint: fwd points partly upwards, so the resulting up is tilted and only
    // its side is fixed.
    const Quaternion look = Quaternion::LookRotation(fwd, Vector3::up());
    EXPECT_TRUE(Near(look * Vector3::forward(), fwd.normalized()));
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), Vector3::up()), 0.0f, 1e-6f);  // no roll
    // Rules out the upside-down solution, which also keeps right level.
    EXPECT_GT((look * Vector3::up()).y, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), AxisTurn(Vector3::up(), 90.0f), 1e-4f));
    // With right as the up hint, the object's own up must turn onto right, which is -90 about
    // forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             AxisTurn(Vector3::forward(), -90.0f), 1e-4f));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()).ExactlyEquals(Quaternion::identity()));
    // Here the direction is parallel to the default up hint, so the hint cannot settle the roll,
    // but forward must still reach its target.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

TEST(Quaternion, InterpolationAndStepping) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = AxisTurn(Vector3::up(), 90.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), AxisTurn(Vector3::up(), 45.0f), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b, 1e-3f));
    // Beyond 1 the unclamped form continues along the arc, from 90 to 180 degrees, where Slerp
    // stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), AxisTurn(Vector3::up(), 180.0f), 1e-3f));
    // The short way round even when b is given with the opposite sign.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // Without matching signs the path would run the long way, 270 degrees in the other direction,
    // and its middle would lie at -135 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), AxisTurn(Vector3::up(), 45.0f), 1e-3f));
    // Normalised Lerp agrees with Slerp at the midpoint by symmetry; elsewhere along the arc the
    // two can differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), AxisTurn(Vector3::up(), 45.0f), 1e-3f));

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, negB), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-2f);
    // A step larger than the remaining 90 degrees returns b itself, with no rounding left over.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 120.0f).ExactlyEquals(b));
    EXPECT_TRUE(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized().ExactlyEquals(Quaternion::identity()));
    // Equality tolerates a turn of about 0.01 degrees but not the one of about 1.1 degrees below.
    EXPECT_TRUE(a == Quaternion(0.0f, 0.0f, 0.0001f, 1.0f).normalized());
    EXPECT_FALSE(a == Quaternion(0.0f, 0.0f, 0.01f, 1.0f).normalized());
}

} // namespace QuaternionTests
