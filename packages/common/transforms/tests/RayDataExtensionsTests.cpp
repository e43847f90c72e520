/*
 * Checks the ray helpers: angles to a point, end points, closest points and distances, positions
 * in the ray's own frame, and moving rays between spaces. A ray's direction carries a length, and
 * the cases pin where that length counts and where it is ignored. The last test sends one ray
 * through five kinds of frame and back, so the overloads are held to the same rules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/transforms/RayDataExtensions.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using TransformTest::Near;
using TransformTest::Turn;

// The result is in degrees, between the ray's direction and the line from its origin to the point.
// The length of 5 has no influence. A point on the origin gives no line to measure, and the answer
// is defined as 0 instead of NaN.
TEST(RayDataExtensions, LookAtAngle) {
    const RayData ray(Position(1, 1, 1), Direction(0, 0, 5));
    EXPECT_FLOAT_EQ(LookAtAngle(ray, Position(1, 1, 1)), 0.0f); // the origin itself
    EXPECT_NEAR(LookAtAngle(ray, Position(1, 1, 10)), 0.0f, 1e-3f);
    EXPECT_NEAR(LookAtAngle(ray, Position(4, 1, 1)), 90.0f, 1e-3f);
    EXPECT_NEAR(LookAtAngle(ray, Position(1, 1, -3)), 180.0f, 1e-3f);
}

// A given length replaces the direction's own length of 2. A zero direction can't be normalized,
// so its end point stays at the origin whatever length is asked for.
TEST(RayDataExtensions, EndPointsAndClosestPoints) {
    const RayData ray(Position(1, 0, 0), Direction(0, 0, 2));
    EXPECT_TRUE(GetEndPoint(ray) == Position(1, 0, 2));     // the stored length
    EXPECT_TRUE(GetEndPoint(ray, 1.0f) == Position(1, 0, 1)); // the given length
    EXPECT_TRUE(GetEndPoint(RayData(Position(1, 0, 0), Direction::zero()), 3.0f) == Position(1, 0, 0));

    struct Case {
        Position point;
        float length;
        Vector3 closest;
        float distance;
    };
    // Each point is projected on the ray and clamped between the origin and the given length. For
    // (1, 3, -4) the projection is -4, so the origin is closest and the distance is that of the
    // offset (0, 3, -4), which is 5.
    const std::vector<Case> cases = {
        {{3, 0, 1}, 4.0f, {1, 0, 1}, 2.0f},   // beside the segment
        {{1, 0, 10}, 4.0f, {1, 0, 4}, 6.0f},  // past its end: clamped to the length asked for
        {{1, 3, -4}, 4.0f, {1, 0, 0}, 5.0f},  // behind the origin
        {{1, 0, 10}, 20.0f, {1, 0, 10}, 0.0f}, // on a longer segment
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(ClosestPoint(ray, c.point, c.length), c.closest)) << c.point.ToString();
        EXPECT_NEAR(DistanceFromPoint(ray, c.point, c.length), c.distance, 1e-4f) << c.point.ToString();
    }
}

// The result reads as right, up and forward amounts in world units. The direction's length of 3
// must not scale them: (3, 0, 0) lies 2 ahead of the origin and gives z = 2. The last case lies
// behind the origin, so its forward part is negative.
TEST(RayDataExtensions, RelativePositionIsInTheRaysOwnFrame) {
    // Looking along +x with +y up: the ray's right is world -z.
    const RayData ray(Position(1, 0, 0), Direction(3, 0, 0));
    struct Case {
        Position point;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{3, 0, 0}, {0, 0, 2}},
        {{1, 1, 0}, {0, 1, 0}},
        {{1, 0, -3}, {3, 0, 0}},
        {{0, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(GetRelativePosition(ray, c.point, Direction::up()), c.expected)) << c.point.ToString();
    }
}

class RayDataFrameTest : public TransformTest::EngineFixture {};

// For rays the frame comes first with every kind of frame, including transforms, which come second
// when the child is a plain pose.
TEST_F(RayDataFrameTest, EveryFrameKindMovesRaysBothWays) {
    const Vector3 framePosition(1, 2, 3);
    const Quaternion frameRotation = Turn(90, Vector3::up());
    const Engine::Pose pose(framePosition, frameRotation);
    const PoseData poseData(framePosition, frameRotation);
    const TransformStruct scaled(framePosition, frameRotation, Vector3(2, 2, 2));
    const TransformClass shared(framePosition, frameRotation, Vector3(2, 2, 2));
    // Calling through the interface reference selects the ITransform overload rather than one for
    // the concrete class.
    const ITransform& contract = shared;
    Engine::Transform& engineFrame = Engine::SceneObject::Create("frame")->transform();
    engineFrame.SetPosition(framePosition);
    engineFrame.SetRotation(frameRotation);
    engineFrame.SetLocalScale(Vector3(2, 2, 2));

    const RayData local(Position(1, 0, 0), Direction(0, 0, 1));
    // The frames have unrelated types, so each pair of calls is wrapped in functions of one
    // signature and the overload is chosen inside the lambda. The lambdas capture by reference, so
    // the frames must outlive the cases.
    struct Case {
        const char* name;
        std::function<RayData(const RayData&)> toWorld;
        std::function<RayData(const RayData&)> toLocal;
        Vector3 worldOrigin;
    };
    // The rotation takes +x to -z and +z to +x; the scaled frames double the origin's offset only.
    const std::vector<Case> cases = {
        {"plain pose", [&](const RayData& r) { return LocalToWorld(pose, r); },
         [&](const RayData& r) { return WorldToLocal(pose, r); }, {1, 2, 2}},
        {"pose data", [&](const RayData& r) { return LocalToWorld(poseData, r); },
         [&](const RayData& r) { return WorldToLocal(poseData, r); }, {1, 2, 2}},
        {"value transform", [&](const RayData& r) { return LocalToWorld(scaled, r); },
         [&](const RayData& r) { return WorldToLocal(scaled, r); }, {1, 2, 1}},
        {"shared transform", [&](const RayData& r) { return LocalToWorld(contract, r); },
         [&](const RayData& r) { return WorldToLocal(contract, r); }, {1, 2, 1}},
        {"engine transform", [&](const RayData& r) { return LocalToWorld(engineFrame, r); },
         [&](const RayData& r) { return WorldToLocal(engineFrame, r); }, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        // The origin is scaled, turned and moved: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2),
        // then (1, 2, 1) in a scaled frame, and (1, 2, 2) in an unscaled one.
        const RayData world = c.toWorld(local);
        EXPECT_TRUE(Near(world.Origin, c.worldOrigin)) << c.name << ": " << world.Origin.ToString();
        // The direction is only turned, so its length stays 1 even in frames with a scale of 2.
        EXPECT_TRUE(Near(world.Direction, {1, 0, 0})) << c.name << ": " << world.Direction.ToString();
        // The way back must divide the scale out of the origin but leave the direction's length
        // alone, or the scaled frames would not return the starting ray.
        const RayData back = c.toLocal(world);
        EXPECT_TRUE(Near(back.Origin, local.Origin)) << c.name;
        EXPECT_TRUE(Near(back.Direction, local.Direction)) << c.name;
    }
}

} // namespace
} // namespace Verrin::Common
