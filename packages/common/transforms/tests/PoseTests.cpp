/*
 * Checks pose composition on small hand-computed cases, for poses with velocities, plain poses,
 * scaled spaces and engine transforms. Most tests take a child into a parent's space, compare it
 * with known numbers, then go back and expect the child again. Copied values are compared exactly,
 * while values that went through a rotation are mostly compared with Near. The tests also pin what
 * differs between overloads: argument order, what happens to velocities and scale, and whether a
 * lost tracking flag survives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/PoseExtensions.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;
using TransformTest::Near;
using TransformTest::SameRotation;
using TransformTest::Turn;

// Both are checked at compile time, so a change to PoseData that breaks either concept stops the
// build rather than failing a test.
static_assert(WritableTransform<PoseData>);
static_assert(ValueTransform<PoseData>);

// A parent that is turned and moved, and a child with velocities, used throughout.
struct Poses {
    // The parent's velocities are nonzero so that a test can tell whether they leak into a result.
    // A quarter turn maps axes onto axes, which keeps expected values easy to work out by hand.
    PoseData parent{Position(1, 2, 3), Turn(90, Vector3::up()), Direction(5, 0, 0), Direction(0, 1, 0), false};
    PoseData child{Position(1, 0, 0), Turn(30, Vector3::right()), Direction(0, 0, 2), Direction(1, 0, 0), false};
};

// A pose has no room for a scale, yet it must still satisfy the writable transform contract, so
// setting a scale has to be accepted and have no effect.
TEST(PoseData, IsATransformWithAFixedUnitScale) {
    PoseData pose = PoseData::Identity();
    EXPECT_TRUE(pose.Position == Position::zero());
    EXPECT_TRUE(pose.Rotation.ExactlyEquals(Quaternion::identity()));
    EXPECT_FALSE(pose.LostTracking);
    EXPECT_TRUE(PoseData::IdentityLostTracking().LostTracking);

    // The scale of 3 is dropped: both the local and the world scale still read one.
    pose.SetLocalScale(Vector3(3, 3, 3));
    EXPECT_TRUE(pose.localScale().ExactlyEquals(Vector3::one()));
    EXPECT_TRUE(pose.scale().ExactlyEquals(Vector3::one()));

    // With no parent, local and world position are the same. The quarter turn about up takes
    // forward from +z to +x and right from +x to -z, while up stays put.
    pose.SetPosition(Vector3(1, 2, 3));
    pose.SetRotation(Turn(90, Vector3::up()));
    EXPECT_TRUE(pose.Position == Position(1, 2, 3));
    EXPECT_TRUE(pose.localPosition().ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE(Near(pose.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(pose.Right(), {0, 0, -1}));
    EXPECT_TRUE(Near(pose.Up(), {0, 1, 0}));
    EXPECT_TRUE(Near(pose.forward(), pose.Forward()));

    // The shared transform math binds to it directly.
    EXPECT_TRUE(Near(TransformUtil::TransformPoint(pose, Vector3(0, 0, 1)), {2, 2, 3}));
    // Copying goes through the generic transform interface, so it exercises the setters as well as
    // the getters.
    PoseData moved = PoseData::Identity();
    TransformUtil::CopyTransformTo(pose, moved);
    EXPECT_TRUE(moved.Position == pose.Position);
}

// Conversions copy the fields without doing any math, hence the exact comparisons. A pose made
// from a plain one starts at rest and tracked, and a TransformStruct made from a pose gets a scale
// of one.
TEST(PoseData, ConversionsKeepPositionAndRotationOnly) {
    const Poses p;
    const Pose plain = p.parent;
    EXPECT_TRUE(plain.position.ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE(plain.rotation.ExactlyEquals(p.parent.Rotation));

    const PoseData fromPlain = Pose(Vector3(4, 5, 6), Turn(10, Vector3::up()));
    EXPECT_TRUE(fromPlain.Position == Position(4, 5, 6));
    EXPECT_TRUE(fromPlain.Velocity == Direction::zero());
    EXPECT_TRUE(fromPlain.AngularVelocity == Direction::zero());
    EXPECT_FALSE(fromPlain.LostTracking);

    const TransformStruct asStruct(p.parent);
    EXPECT_TRUE(asStruct == TransformStruct(Vector3(1, 2, 3), p.parent.Rotation, Vector3::one()));
}

// Child velocities are only rotated into the parent's space; the parent's own are not added. The
// child's (0, 0, 2) becomes (2, 0, 0), without the parent's (5, 0, 0), and its angular (1, 0, 0)
// becomes (0, 0, -1).
TEST(PoseData, LocalToWorldAndBackGivesTheChild) {
    const Poses p;
    const PoseData world = p.parent.LocalToWorld(p.child);
    // Computed by hand: the quarter turn about up takes +x to -z and +z to +x.
    EXPECT_TRUE(Near(world.Position, {1, 2, 2}));
    // The parent's rotation is the left factor; swapping the two gives a different rotation, since
    // the turns are about different axes.
    EXPECT_TRUE(SameRotation(world.Rotation, Turn(90, Vector3::up()) * Turn(30, Vector3::right())));
    EXPECT_TRUE(Near(world.Velocity, {2, 0, 0}));
    EXPECT_TRUE(Near(world.AngularVelocity, {0, 0, -1}));

    const PoseData back = p.parent.WorldToLocal(world);
    EXPECT_TRUE(Near(back.Position, p.child.Position));
    EXPECT_TRUE(SameRotation(back.Rotation, p.child.Rotation));
    EXPECT_TRUE(Near(back.Velocity, p.child.Velocity));
    EXPECT_TRUE(Near(back.AngularVelocity, p.child.AngularVelocity));
}

// The two forms differ on purpose here: the one that returns a PoseData always reports tracking as
// present, while the one that writes to a result marks it lost if either input was. Switching a
// caller from one form to the other therefore changes the flag.
TEST(PoseData, LostTrackingByForm) {
    struct Case {
        bool parent;
        bool child;
    };
    // All four combinations are listed, so the result form is pinned as an "or" of the two flags,
    // not a copy of one side.
    const std::vector<Case> cases = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        Poses p;
        p.parent.LostTracking = c.parent;
        p.child.LostTracking = c.child;
        const bool either = c.parent || c.child;
        EXPECT_FALSE(p.parent.LocalToWorld(p.child).LostTracking) << c.parent << c.child;
        EXPECT_FALSE(p.parent.WorldToLocal(p.child).LostTracking) << c.parent << c.child;
        PoseData result;
        p.parent.LocalToWorld(p.child, result);
        EXPECT_EQ(result.LostTracking, either) << c.parent << c.child;
        p.parent.WorldToLocal(p.child, result);
        EXPECT_EQ(result.LostTracking, either) << c.parent << c.child;
    }
}

// A result may be the same object as the child, the parent or the world pose. The methods must
// therefore finish reading an input field before overwriting it, and the outcome must match a call
// with a separate result exactly.
TEST(PoseData, ResultFormsMayOverwriteAnInput) {
    const Poses p;
    PoseData expected;
    p.parent.LocalToWorld(p.child, expected);

    PoseData child = p.child;
    p.parent.LocalToWorld(child, child);
    EXPECT_TRUE(child.Position == expected.Position);
    EXPECT_TRUE(child.Rotation.ExactlyEquals(expected.Rotation));
    EXPECT_TRUE(child.Velocity == expected.Velocity);

    PoseData parent = p.parent;
    // Here the object being written is the one the method is called on, so its old position and
    // rotation are still needed while the result is filled in.
    parent.LocalToWorld(p.child, parent);
    EXPECT_TRUE(parent.Position == expected.Position);
    EXPECT_TRUE(parent.AngularVelocity == expected.AngularVelocity);

    PoseData local;
    // The separate result is computed first as the reference for the in-place call below.
    p.parent.WorldToLocal(expected, local);
    PoseData world = expected;
    p.parent.WorldToLocal(world, world);
    EXPECT_TRUE(world.Position == local.Position);
    EXPECT_TRUE(world.Velocity == local.Velocity);
}

// A plain child has no velocities of its own, so the result gets the parent's unchanged: (5, 0, 0)
// is not rotated, unlike a PoseData child's velocity. The parent's lost tracking flag is carried
// over too.
TEST(PoseData, PlainChildTakesTheParentsVelocities) {
    Poses p;
    p.parent.LostTracking = true;
    const Pose plainChild(Vector3(1, 0, 0), Turn(30, Vector3::right()));
    PoseData result;
    p.parent.LocalToWorld(plainChild, result);
    EXPECT_TRUE(Near(result.Position, {1, 2, 2}));
    EXPECT_TRUE(SameRotation(result.Rotation, p.parent.Rotation * plainChild.rotation));
    EXPECT_TRUE(result.Velocity == p.parent.Velocity);
    EXPECT_TRUE(result.AngularVelocity == p.parent.AngularVelocity);
    EXPECT_TRUE(result.LostTracking);

    // Converting the result to a Pose first selects the plain overload, which returns a Pose.
    const Pose back = p.parent.WorldToLocal(Pose(result));
    EXPECT_TRUE(Near(back.position, plainChild.position));
    EXPECT_TRUE(SameRotation(back.rotation, plainChild.rotation));
}

// The scale multiplies the offset before the space's position is added: x is 1 + 2 * 1 = 3, while
// y and z are 0 + 2 * 1 = 2. Velocities and the tracking flag pass through from the child
// untouched.
TEST(PoseScale, ScalesTheOffsetButNotTheVelocities) {
    const PoseScale space(Position(1, 0, 0), Quaternion::identity(), 2.0f);
    EXPECT_TRUE(space.TransformPoint(Vector3(1, 1, 1)).ExactlyEquals({3, 2, 2}));

    const PoseData child(Position(1, 1, 1), Turn(45, Vector3::up()), Direction(0, 0, 3), Direction(0, 1, 0), true);
    PoseData result;
    space.LocalToWorld(child, result);
    EXPECT_TRUE(result.Position == Position(3, 2, 2));
    EXPECT_TRUE(SameRotation(result.Rotation, child.Rotation));
    EXPECT_TRUE(result.Velocity == child.Velocity);
    EXPECT_TRUE(result.AngularVelocity == child.AngularVelocity);
    EXPECT_TRUE(result.LostTracking);

    // A turned space still leaves the velocities alone.
    const PoseScale turned(Position(0, 0, 0), Turn(90, Vector3::up()), 0.5f);
    // Scaling (1, 1, 1) by 0.5 gives (0.5, 0.5, 0.5), and the quarter turn then moves x to -z and
    // z to x.
    turned.LocalToWorld(child, result);
    EXPECT_TRUE(Near(result.Position, {0.5f, 0.5f, -0.5f}));
    EXPECT_TRUE(result.Velocity == child.Velocity);

    // The plain overload follows the same path: (2, 0, 0) is halved to (1, 0, 0) and turned to (0,
    // 0, -1).
    Pose plain;
    turned.LocalToWorld(Pose(Vector3(2, 0, 0), Quaternion::identity()), plain);
    EXPECT_TRUE(Near(plain.position, {0, 0, -1}));
    EXPECT_TRUE(SameRotation(plain.rotation, turned.Rotation));

    EXPECT_FLOAT_EQ(PoseScale::Identity().Scale, 1.0f);
    EXPECT_TRUE(PoseScale::Identity().Rotation.ExactlyEquals(Quaternion::identity()));
}

// For two plain poses the parent comes first. Both arguments have the same type, so the compiler
// can't catch a swapped call.
TEST(PoseExtensions, PlainPosesTakeParentThenChild) {
    const Pose parent(Vector3(1, 2, 3), Turn(90, Vector3::up()));
    const Pose child(Vector3(1, 0, 0), Turn(30, Vector3::right()));
    const Pose world = LocalToWorld(parent, child);
    EXPECT_TRUE(Near(world.position, {1, 2, 2}));
    EXPECT_TRUE(SameRotation(world.rotation, parent.rotation * child.rotation));
    const Pose back = WorldToLocal(parent, world);
    EXPECT_TRUE(Near(back.position, child.position));
    EXPECT_TRUE(SameRotation(back.rotation, child.rotation));

    // Positions include the parent's offset, so (0, 0, 1) lands at (1, 2, 3) + (1, 0, 0).
    // Directions are only rotated, so the same input gives (1, 0, 0).
    EXPECT_TRUE(Near(LocalToWorldPosition(parent, Vector3(0, 0, 1)), {2, 2, 3}));
    EXPECT_TRUE(Near(WorldToLocalPosition(parent, Vector3(2, 2, 3)), {0, 0, 1}));
    EXPECT_TRUE(Near(LocalToWorldDirection(parent, Vector3(0, 0, 1)), {1, 0, 0}));
    EXPECT_TRUE(Near(WorldToLocalDirection(parent, Vector3(1, 0, 0)), {0, 0, 1}));
    EXPECT_TRUE(SameRotation(LocalToWorldRotation(parent, child.rotation), world.rotation));
    EXPECT_TRUE(SameRotation(WorldToLocalRotation(parent, world.rotation), child.rotation));

    const TransformStruct asStruct = ToTransformStruct(parent);
    EXPECT_TRUE(asStruct.localScale().ExactlyEquals(Vector3::one()));
    EXPECT_TRUE(asStruct.localPosition().ExactlyEquals(parent.position));
}

// With a transform as the parent the order is reversed: child first, then parent. The parent's
// scale applies to the offset only: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and lands
// at (1, 2, 1). Going back has to undo the scale as well.
TEST(PoseExtensions, TransformsTakeChildThenParentWithScale) {
    const TransformStruct parent(Vector3(1, 2, 3), Turn(90, Vector3::up()), Vector3(2, 2, 2));
    const Pose child(Vector3(1, 0, 0), Turn(30, Vector3::right()));
    const Pose world = LocalToWorld(child, parent);
    EXPECT_TRUE(Near(world.position, {1, 2, 1}));
    EXPECT_TRUE(SameRotation(world.rotation, parent.rotation() * child.rotation));
    const Pose back = WorldToLocal(world, parent);
    EXPECT_TRUE(Near(back.position, child.position));
    EXPECT_TRUE(SameRotation(back.rotation, child.rotation));

    // The parent's scale of 2 has no place in the pose and is left behind.
    const Pose fromStruct = FromTransform(parent);
    EXPECT_TRUE(fromStruct.position.ExactlyEquals(parent.position()));
    EXPECT_TRUE(fromStruct.rotation.ExactlyEquals(parent.rotation()));
}

class PoseEngineTest : public TransformTest::EngineFixture {};

// The pose must be the world one, not the local one: the hand's local (0, 0, 1) is turned by the
// root to (1, 0, 0) and raised by 1, giving (1, 1, 0). The hand is given no rotation of its own,
// so it shows the root's.
TEST_F(PoseEngineTest, EngineTransformsGiveTheirWorldPose) {
    Engine::SceneObject* root = Engine::SceneObject::Create("root");
    root->transform().SetPosition(Vector3(0, 1, 0));
    root->transform().SetRotation(Turn(90, Vector3::up()));
    Engine::SceneObject* hand = Engine::SceneObject::Create("hand", &root->transform());
    hand->transform().SetLocalPosition(Vector3(0, 0, 1));

    const Pose pose = FromTransform(hand->transform());
    EXPECT_TRUE(Near(pose.position, {1, 1, 0}));
    EXPECT_TRUE(SameRotation(pose.rotation, Turn(90, Vector3::up())));

    // An engine transform supplies no velocities here, so the pose starts at rest and tracked.
    const PoseData data(hand->transform());
    EXPECT_TRUE(Near(data.Position, {1, 1, 0}));
    EXPECT_TRUE(data.Velocity == Direction::zero());
    EXPECT_FALSE(data.LostTracking);
}

} // namespace
} // namespace Verrin::Common
