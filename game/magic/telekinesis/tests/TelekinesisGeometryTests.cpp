// The telekinesis arithmetic that needs no scene: the grab cone's direction, the turn toward the
// hand's rotation, and the force grab's pull.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/magic/telekinesis/TelekinesisForceGrab.h"
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"

namespace TelekinesisGeometryTests {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

TEST(TelekinesisConeTest, TheConeLeansFromThePalmTowardTheFingersByTheirAnglesToTheGaze) {
    using WildWeave::TelekinesisGrabHandler;
    const Vector3 gaze = Vector3::forward();
    // Palm 100° from the gaze, fingers 40°: 100/140 of the way from palm-down to forward.
    const Vector3 palm = Quaternion::AngleAxis(100.0f, Vector3::right()) * gaze;
    const Vector3 fingers = Quaternion::AngleAxis(40.0f, Vector3::right()) * gaze;
    Vector3 direction;
    ASSERT_TRUE(TelekinesisGrabHandler::TryGetConeDirection(palm, fingers, gaze, 90.0f, direction));
    EXPECT_NEAR(Vector3::Angle(palm, direction), 60.0f * 100.0f / 140.0f, 0.01f);
    EXPECT_NEAR(Vector3::Angle(direction, gaze), 100.0f - 60.0f * 100.0f / 140.0f, 0.01f);
    // Both beyond the limit: no cone.
    const Vector3 far = Quaternion::AngleAxis(120.0f, Vector3::right()) * gaze;
    EXPECT_FALSE(TelekinesisGrabHandler::TryGetConeDirection(far, far, gaze, 90.0f, direction));
    // Both on the gaze, and a zero palm axis: no division by zero.
    ASSERT_TRUE(TelekinesisGrabHandler::TryGetConeDirection(gaze, gaze, gaze, 90.0f, direction));
    EXPECT_NEAR((direction - gaze).magnitude(), 0.0f, 1e-5f);
    ASSERT_TRUE(TelekinesisGrabHandler::TryGetConeDirection(Vector3::zero(), gaze, gaze, 90.0f, direction));
    EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z));
}

TEST(TelekinesisRotationTest, TheErrorIsTakenWithinHalfATurnAndApproachedByTheStep) {
    using WildWeave::TelekinesisForceApplier;
    struct Case {
        float turn;
        float expected; // about +y, degrees
    };
    for (const Case c : {Case{90.0f, 90.0f}, Case{-90.0f, -90.0f}, Case{350.0f, -10.0f}, Case{190.0f, -170.0f},
                         Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.turn);
        const Vector3 desired =
            TelekinesisForceApplier::DesiredAngularVelocity(Quaternion::AngleAxis(c.turn, Vector3::up()), Quaternion::identity());
        EXPECT_NEAR(desired.y, c.expected, 0.01f);
        EXPECT_NEAR(desired.x, 0.0f, 0.01f);
    }
    // A 90° error with a large enough step: axis × 90, of which a quarter is set.
    EXPECT_EQ(TelekinesisForceApplier::MoveTowards(Vector3::zero(), {0.0f, 90.0f, 0.0f}, 100.0f), Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(TelekinesisForceApplier::MoveTowards(Vector3::zero(), {0.0f, 90.0f, 0.0f}, 10.0f), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(TelekinesisForceApplier::MoveTowards({0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, -1.0f), Vector3(0.0f, 5.0f, 0.0f));
}

TEST(TelekinesisForceGrabTest, ThePullsGainFallsFromTheStartDistanceToTheTarget) {
    using WildWeave::TelekinesisForceGrab;
    EXPECT_FLOAT_EQ(TelekinesisForceGrab::Gain(2.0f, 2.0f), 50.0f + 400.0f * 1.0f);
    EXPECT_FLOAT_EQ(TelekinesisForceGrab::Gain(1.0f, 2.0f), 250.0f);
    EXPECT_FLOAT_EQ(TelekinesisForceGrab::Gain(0.0f, 2.0f), 50.0f);
    EXPECT_FLOAT_EQ(TelekinesisForceGrab::Gain(3.0f, 2.0f), 450.0f); // clamped
    EXPECT_FLOAT_EQ(TelekinesisForceGrab::Gain(1.0f, 0.0f), 450.0f);
}

} // namespace
} // namespace TelekinesisGeometryTests
