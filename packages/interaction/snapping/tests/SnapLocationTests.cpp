/*
 * Checks which location a released ball snaps to, how long it stays there, and how the joint of
 * the rigid-body companion follows. Most tests move balls with the scripted hand, which grabs a
 * ball, places it and lets it go; a few call the location directly where no grab could do the job.
 * The first fixture starts with no location, so each test makes its own, while the second starts
 * with a rack that already carries a location, a body and the companion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "packages/interaction/attributes/SnapToLocationAttribute.h"
#include "packages/interaction/snapping/SnapExtensions.h"
#include "packages/interaction/snapping/SnapLocation.h"
#include "packages/interaction/snapping/SnapLocationRigidbody.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"
#include "packages/interaction/snapping/tests/SnapTestScene.h"

namespace SnapLocationTests {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Interaction::Attributes::ISnapToLocationAttribute;
using Verrin::Interaction::Attributes::SnapToLocationAttribute;
using Verrin::Interaction::Interactables::Grabbable;
using namespace Verrin::Interaction::Snapping;

namespace {

class SnapLocationTest : public SnapTests::SnapScene {};

TEST_F(SnapLocationTest, ClosestFreeLocationWithinTheDistance) {
    SnapLocation* near = Location("Near", Vector3(0.05f, 0, 0));
    SnapLocation* far = Location("Far", Vector3(-0.08f, 0, 0));
    ISnapLocation* found = nullptr;
    // Both locations are in range, at 0.05 and 0.08, so the nearer one must win although the other
    // registered later.
    EXPECT_TRUE(type->ClosestLocation(Vector3::zero(), 0.1f, found));
    EXPECT_EQ(found, near);

    auto* occupant = SnappingBall("Occupant", Vector3(5, 0, 0));
    // Occupied directly, without the hand: the ball is about five units away, so it is the call
    // and not nearness that takes the location.
    ASSERT_TRUE(near->TryStartOccupying(*occupant));
    EXPECT_TRUE(type->ClosestLocation(Vector3::zero(), 0.1f, found));
    EXPECT_EQ(found, far);
    // The free location at 0.08 is now out of range and the one at 0.05 is taken. The pointer
    // still held the previous result, so the null below shows that a failed search overwrites it.
    EXPECT_FALSE(type->ClosestLocation(Vector3::zero(), 0.07f, found));
    EXPECT_EQ(found, nullptr);

    // Equal distances: the one registered later wins.
    SnapLocation* twin = Location("Twin", Vector3(0.08f, 0, 0));
    // The twin mirrors the far location at 0.08 on the other side of the origin, and the near one
    // is still occupied, so the order of registration alone decides.
    EXPECT_TRUE(type->ClosestLocation(Vector3::zero(), 0.1f, found));
    EXPECT_EQ(found, twin);
}

TEST_F(SnapLocationTest, ReleasedObjectSnapsAtTheDistanceButNotBeyond) {
    struct Case {
        float distance;
        bool snaps;
    };
    // The balls are given no snap distance of their own, so the two cases pin down the default:
    // 0.1 still snaps and 0.11 does not.
    for (Case c : {Case{0.1f, true}, Case{0.11f, false}}) {
        SCOPED_TRACE(c.distance);
        SnapLocation* location = Location("Slot", Vector3::zero());
        // Exactly representable offsets along one axis keep the distance exact.
        auto* ball = SnappingBall("Ball", Vector3(0, 1, 0));
        ReleaseAt(ball, Vector3(c.distance, 0, 0));
        EXPECT_EQ(IsOccupying(*ball), c.snaps);
        EXPECT_EQ(location->OccupiedBy() == ball, c.snaps);
        // Both objects go at once, because the type lives through the whole test and the next pass
        // puts a new location in the same place.
        Object::DestroyImmediate(&ball->sceneObject());
        Object::DestroyImmediate(&location->sceneObject());
    }
}

TEST_F(SnapLocationTest, SnappedObjectStaysOnTheLocationUntilGrabbedAgain) {
    SnapLocation* location = Location("Slot", Vector3(0, 0.5f, 0));
    location->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    auto* ball = SnappingBall("Ball", Vector3(0, 1, 0));
    int starts = 0;
    int stops = 0;
    int key = 0;
    location->SubscribeStartSnapEvent(SnapLocationEventHandler::FromLambda(&key, [&](auto&, auto&) { ++starts; }));
    location->SubscribeStopSnapEvent(SnapLocationEventHandler::FromLambda(&key, [&](auto&, auto&) { ++stops; }));

    // Let go 0.05 to the side and without the location's 45 degree turn, so the pose checked below
    // can only come from the snap.
    ReleaseAt(ball, Vector3(0.05f, 0.5f, 0));
    EXPECT_EQ(starts, 1);
    // The steps show that the pose holds while physics runs and was not just set once on release.
    Steps(3);
    EXPECT_TRUE(ball->transform().position() == Vector3(0, 0.5f, 0));
    EXPECT_TRUE(ball->transform().rotation() == Quaternion::Euler(0, 45, 0));

    // A second object is not taken by the occupied location.
    auto* other = SnappingBall("Other", Vector3(0, 1, 0));
    // Only 0.02 away, closer than the first ball was, so distance cannot be what turns it down.
    ReleaseAt(other, Vector3(0.02f, 0.5f, 0));
    EXPECT_FALSE(IsOccupying(*other));
    EXPECT_EQ(location->OccupiedBy(), ball);

    // The grab alone must end the occupation; nothing has been released when the stop is counted.
    ASSERT_TRUE(hand->Grab(*ball->GetComponent<Grabbable>()));
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(IsOccupied(*location));
    EXPECT_FALSE(IsOccupying(*ball));
    location->StopOccupying();
    EXPECT_EQ(stops, 1) << "a free location stops nothing";
}

TEST_F(SnapLocationTest, DisabledLocationKeepsItsOccupantButIsNotOffered) {
    SnapLocation* location = Location("Slot", Vector3::zero());
    auto* ball = SnappingBall("Ball", Vector3(0, 1, 0));
    ReleaseAt(ball, Vector3(0.01f, 0, 0));
    ASSERT_EQ(location->OccupiedBy(), ball);
    location->SetEnabled(false);
    EXPECT_EQ(location->OccupiedBy(), ball);

    // Frees the location while it is disabled. If this grab went unnoticed, the other ball could
    // not snap at the end of the test either, since a taken location refuses.
    ASSERT_TRUE(hand->Grab(*ball->GetComponent<Grabbable>()));
    auto* other = SnappingBall("Other", Vector3(0, 1, 0));
    ReleaseAt(other, Vector3(0.01f, 0, 0));
    // The location is free by now, so the refusal comes from its not being registered with the
    // type.
    EXPECT_FALSE(IsOccupying(*other));
    location->SetEnabled(true);
    // The same release as before; only the enabled state differs.
    ReleaseAt(other, Vector3(0.01f, 0, 0));
    EXPECT_EQ(location->OccupiedBy(), other);
}

TEST_F(SnapLocationTest, DestroyingEitherSideEndsTheOccupation) {
    SnapLocation* location = Location("Slot", Vector3::zero());
    auto* ball = SnappingBall("Ball", Vector3(0, 1, 0));
    ReleaseAt(ball, Vector3(0.01f, 0, 0));
    ASSERT_TRUE(IsOccupied(*location));
    // Destroyed with no grab before it, so no grab start tells the location that the ball has
    // left.
    Object::DestroyImmediate(&ball->sceneObject());
    EXPECT_FALSE(IsOccupied(*location));

    auto* second = SnappingBall("Second", Vector3(0, 1, 0));
    ReleaseAt(second, Vector3(0.01f, 0, 0));
    ASSERT_TRUE(IsOccupying(*second));
    // Now the other side goes first: the ball lives on and must no longer count as occupying, and
    // the type must list nothing.
    Object::DestroyImmediate(&location->sceneObject());
    EXPECT_FALSE(IsOccupying(*second));
    EXPECT_TRUE(type->SnapLocations().empty());
    // Runs on with a living ball whose location is gone.
    Steps(2);

    // Only the occupant's grabbable component goes: the location can still be freed afterwards.
    SnapLocation* slot = Location("Slot2", Vector3(2, 0, 0));
    auto* third = SnappingBall("Third", Vector3(2, 1, 0));
    ReleaseAt(third, Vector3(2.01f, 0, 0));
    ASSERT_EQ(slot->OccupiedBy(), third);
    Object::DestroyImmediate(third->GetComponent<Grabbable>());
    // With the grabbable destroyed no grab can end the occupation, which leaves this call as the
    // way out.
    slot->StopOccupying();
    EXPECT_FALSE(IsOccupied(*slot));
    EXPECT_FALSE(IsOccupying(*third));
}

class SnapLocationRigidbodyTest : public SnapLocationTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the type that MakeRack hands to the location.
        SnapLocationTest::SetUp();
        const Rack made = MakeRack();
        rack = made.body;
        location = made.location;
        companion = made.companion;
    }
    // Counts on the rack's object instead of asking the companion, whose Joint() can name only one
    // and would hide a stacked or leftover joint.
    std::size_t Joints() const {
        std::vector<ConfigurableJoint*> joints;
        rack->sceneObject().GetComponents(joints);
        return joints.size();
    }

    RigidBody* rack = nullptr;
    SnapLocation* location = nullptr;
    SnapLocationRigidbody* companion = nullptr;
};

TEST_F(SnapLocationRigidbodyTest, OccupantWithABodyIsJoinedWhileItOccupies) {
    ASSERT_EQ(Joints(), 1u);
    EXPECT_FALSE(companion->Joint()->enableCollision());
    auto* ball = SnappingBall("Ball", Vector3(0, 1, 0));
    ReleaseAt(ball, Vector3(0.02f, 0, 0));
    EXPECT_EQ(companion->Joint()->connectedBody(), ball->GetComponent<RigidBody>());

    // The ball overlaps the rack's box: joined bodies do not push each other apart.
    Steps(5);
    // The ball's centre sits in the middle of the box. Pushing them apart vertically would take
    // 0.06, the radius of 0.05 plus half the box's height of 0.02, far more than the tolerance.
    // Neither body uses gravity, so that cannot move the rack.
    EXPECT_NEAR(rack->position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(ball->transform().position() == Vector3::zero());

    ASSERT_TRUE(hand->Grab(*ball->GetComponent<Grabbable>()));
    EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
}

// An occupant that is a scene component on an object without a rigid body.
class BodylessOccupant final : public SceneComponent, public ISnapToLocationAttribute {
public:
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    void SubscribeIsEnabledChangedEvent(const Verrin::Interaction::Attributes::IsEnabledChangedHandler&) override {}
    void UnsubscribeIsEnabledChangedEvent(const Verrin::Interaction::Attributes::IsEnabledChangedHandler&) override {}
    // Names no grabbable, so there is no grab start to watch and the test has to end the
    // occupation itself.
    Verrin::Interaction::Interactables::IGrabbable* Interactable() const override { return nullptr; }
    // Null even while it occupies; the location's own record is what counts in the test.
    ISnapLocation* OccupyingLocation() const override { return nullptr; }
};

TEST_F(SnapLocationRigidbodyTest, OccupantWithoutABodyLeavesTheJointAlone) {
    auto* plain = Node("Plain")->AddComponent<BodylessOccupant>();
    // The location accepts it, and the companion's Connect then returns at the missing body,
    // before it reaches the joint.
    ASSERT_TRUE(location->TryStartOccupying(*plain));
    EXPECT_EQ(companion->Joint()->connectedBody(), nullptr);
    location->StopOccupying();
}

TEST_F(SnapLocationRigidbodyTest, JointIsAddedOnceAndRemovedOnDisable) {
    auto* ball = SnappingBall("Ball", Vector3(0, 1, 0));
    ReleaseAt(ball, Vector3(0.02f, 0, 0));
    // Three rounds, so that a joint left behind by a disable would raise the count above one.
    for (int i = 0; i < 3; ++i) {
        companion->SetEnabled(false);
        // Zero without a step in between, because the companion destroys its joint immediately.
        EXPECT_EQ(Joints(), 0u);
        EXPECT_EQ(companion->Joint(), nullptr);
        companion->SetEnabled(true);
        EXPECT_EQ(Joints(), 1u);
    }
    // The ball never left, so no new start event came; the connection must stem from the occupant
    // check at the end of the companion's OnEnable.
    EXPECT_EQ(companion->Joint()->connectedBody(), ball->GetComponent<RigidBody>())
        << "the occupant is joined again on enable";
    Steps(2);
}

} // namespace

} // namespace SnapLocationTests
