/*
 * Checks how the two tracked grab processors drive a held body, using a test hand at the origin
 * and a ball 0.2 in front of it. A typical test grabs the ball, moves it or the hand, raises one
 * update and reads the velocity, flag or pose that results; others let the simulation step. The
 * hand, the clock and the time scale are shared state, so tests that grab more than once put the
 * poses back in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/interaction/processors/KinematicTrackedGrabProcessor.h"
#include "packages/interaction/processors/PhysicsTrackedGrabProcessor.h"

namespace GrabProcessorTests {

using namespace Engine;
using namespace InteractionTests;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Processors::BaseGrabProcessor;
using Verrin::Interaction::Processors::KinematicTrackedGrabProcessor;
using Verrin::Interaction::Processors::PhysicsTrackedGrabProcessor;

namespace {

class GrabProcessorTest : public InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        hand = Hand("Hand", Vector3::zero());
        // The tests call RaiseUpdate and RaiseFixedUpdate themselves, so one call gives one result
        // to check; tests that carry the object through Steps turn this on.
        hand->raiseEvents = false;
        ball = GrabbableBall("Ball", Vector3(0, 0, 0.2f));
        body = ball->GetComponent<RigidBody>();
        processor = ball->GetComponent<PhysicsTrackedGrabProcessor>();
    }
    void TearDown() override {
        FrameLoop::Step(0.0f);
        // Materials are reached through their colliders, so this has to run while those still
        // exist.
        for (Collider* c : SceneManager::FindObjectsOfType<Collider>(true))
            if (PhysicMaterial* m = c->sharedMaterial()) Object::DestroyImmediate(m);
        Object::DestroyImmediate(Verrin::Common::PhysicMaterialOverrides::DefaultPhysicMaterial());
        InteractionScene::TearDown();
    }
    // Grabs with the hand at the origin (offset (0, 0, 0.2)) and then moves the object off its target.
    void GrabAndMoveBallTo(Vector3 position) {
        // The grab records the offset from the poses at this moment. Moving the ball afterwards
        // leaves the target at (0, 0, 0.2), so the move becomes the error to correct.
        ASSERT_TRUE(hand->Grab(*ball));
        body->transform().SetPosition(position);
    }

    TestGrabHandler* hand = nullptr;
    Grabbable* ball = nullptr;
    RigidBody* body = nullptr;
    PhysicsTrackedGrabProcessor* processor = nullptr;
};

TEST_F(GrabProcessorTest, EveryGrabbableGetsTheDefaultProcessorUnlessItHasOne) {
    ASSERT_NE(processor, nullptr);
    SceneObject* o = Prepared("Crate");
    o->AddComponent<RigidBody>();
    // The processor is there before the Grabbable arrives and before the object becomes active, so
    // the Grabbable finds one and adds no default.
    o->AddComponent<KinematicTrackedGrabProcessor>();
    o->AddComponent<Grabbable>();
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<PhysicsTrackedGrabProcessor>(), nullptr);
    EXPECT_NE(o->GetComponent<KinematicTrackedGrabProcessor>(), nullptr);
}

TEST_F(GrabProcessorTest, TargetFollowsTheGrabTransformWithTheRecordedOffset) {
    ASSERT_TRUE(hand->Grab(*ball));
    hand->transform().SetPosition(Vector3(1, 2, 3));
    hand->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    const auto target = BaseGrabProcessor<>::GetTargetTransform(*hand, *ball);
    // The offset (0, 0, 0.2) turned 90 degrees about y becomes (0.2, 0, 0), and added to the
    // hand's (1, 2, 3) gives (1.2, 2, 3).
    EXPECT_TRUE(target.position() == Vector3(1.2f, 2, 3)) << target.position().x << " " << target.position().z;
    EXPECT_TRUE(target.rotation() == Quaternion::Euler(0, 90, 0));
}

// Velocities right after one physics-step update, for a hand at rest.
struct VelocityCase {
    const char* name;
    Vector3 ballPosition; // target is (0, 0, 0.2)
    Vector3 parentVelocity;
    float timeScale;
    Vector3 expected;
};

TEST_F(GrabProcessorTest, VelocityTowardTheTargetIsClampedRelativeToTheRig) {
    // Over 0.02 s an error of 0.01 asks for 0.5 and an error of 0.5 for 25, which is cut to 20.
    // With the rig at 1 the difference of 24 is cut to 20, and adding 1 gives 21. At half time
    // scale the step is 0.01 s, so 0.01 asks for 1.0. No error here passes the 0.75 snap distance.
    const VelocityCase cases[] = {
        {"small error", Vector3(0, 0, 0.19f), Vector3::zero(), 1.0f, Vector3(0, 0, 0.5f)},
        {"clamped to 20", Vector3(0, 0, -0.3f), Vector3::zero(), 1.0f, Vector3(0, 0, 20)},
        {"rig velocity added", Vector3(0, 0, -0.3f), Vector3(0, 0, 1), 1.0f, Vector3(0, 0, 21)},
        {"half time scale", Vector3(0, 0, 0.19f), Vector3::zero(), 0.5f, Vector3(0, 0, 1.0f)},
    };
    for (const VelocityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        GrabAndMoveBallTo(c.ballPosition);
        hand->parentVelocity = c.parentVelocity;
        hand->RaiseFixedUpdate();
        EXPECT_NEAR(body->velocity().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(body->velocity().z, c.expected.z, 1e-3f);
        hand->Release();
        // Back at the starting pose, so the next case's grab records the same offset.
        body->transform().SetPosition(Vector3(0, 0, 0.2f));
    }
}

TEST_F(GrabProcessorTest, RotationErrorIsCorrectedTheShortWay) {
    GrabAndMoveBallTo(Vector3(0, 0, 0.2f));
    // Turned 350 degrees about y away from the target: corrected by -10 degrees about y.
    body->transform().SetRotation(Quaternion::Inverse(Quaternion::AngleAxis(350, Vector3::up())));
    hand->RaiseFixedUpdate();
    // -10 degrees is about -0.1745 rad; over 0.02 s that is about -8.73 rad/s, under the cap of
    // 70.
    EXPECT_NEAR(body->angularVelocity().y, -10.0f * 0.017453292f / 0.02f, 1e-2f);

    // 270 degrees: -90 about y, which the body's held cap of 70 rad/s limits.
    body->transform().SetRotation(Quaternion::Inverse(Quaternion::AngleAxis(270, Vector3::up())));
    hand->RaiseFixedUpdate();
    // Uncapped, -90 degrees would give about -78.5 rad/s.
    EXPECT_NEAR(body->angularVelocity().y, -70.0f, 1e-3f);
}

TEST_F(GrabProcessorTest, DistanceSnapWaitsHalfASecondAndIsStrict) {
    GrabAndMoveBallTo(Vector3(0, 0, 2.0f));
    hand->RaiseFixedUpdate();
    // The ball is 1.8 from the target, well past the snap distance, yet it only gets the capped
    // speed while the wait lasts.
    EXPECT_NEAR(body->velocity().magnitude(), 20.0f, 1e-3f) << "no snap before 0.5 s";

    clock->Advance(0.6);
    body->transform().SetPosition(Vector3(0, 0, 0.95f)); // exactly 0.75 from the target: no snap
    hand->RaiseFixedUpdate();
    // An error of 0.75 over 0.02 s asks for 37.5, cut to 20; a snap would have left zero.
    EXPECT_GT(body->velocity().magnitude(), 1.0f);

    body->transform().SetPosition(Vector3(0, 0, 1.0f));
    hand->RaiseFixedUpdate();
    EXPECT_TRUE(body->velocity() == Vector3::zero());
    Steps(1);
    EXPECT_NEAR(body->position().z, 0.2f, 1e-3f) << "placed on the target";
}

TEST_F(GrabProcessorTest, HeldBallFollowsTheHandInSimulationAndIsThrownOnRelease) {
    hand->raiseEvents = true;
    ASSERT_TRUE(hand->Grab(*ball));
    EXPECT_NEAR(body->maxAngularVelocity(), 70.0f, 1e-6f);
    // The hand moves 0.01 per step and ends at 0.29. The tolerance of 0.02 allows the ball to
    // trail by two such moves.
    for (int i = 0; i < 30; ++i) {
        hand->transform().SetPosition(Vector3(0.01f * static_cast<float>(i), 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(body->position().x, 0.29f, 0.02f);
    EXPECT_NEAR(body->position().z, 0.2f, 0.02f);

    hand->throwVelocity = Vector3(0, 3, 0);
    hand->throwAngularVelocity = Vector3(1, 0, 0);
    hand->Release();
    EXPECT_TRUE(body->velocity() == Vector3(0, 3, 0));
    EXPECT_NEAR(body->maxAngularVelocity(), 7.0f, 1e-6f);
    EXPECT_EQ(hand->FixedUpdateListeners(), 0u);
    Steps(5);
    EXPECT_GT(body->position().y, 0.2f) << "thrown upward, gravity still off as before the grab";
}

TEST_F(GrabProcessorTest, RigMovementMakesTheBodyKinematicUntilAFrameWithout) {
    ASSERT_TRUE(hand->Grab(*ball));
    hand->parentMoved = true;
    hand->transform().SetPosition(Vector3(0, 1, 0));
    hand->RaiseUpdate();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(body->transform().position().y, 1.0f, 1e-5f);
    hand->parentMoved = false;
    hand->RaiseUpdate();
    EXPECT_FALSE(body->isKinematic());

    // A release in the kinematic state has no later update to undo it, so OnStopGrab must.
    hand->parentMoved = true;
    hand->RaiseUpdate();
    hand->Release();
    EXPECT_FALSE(body->isKinematic()) << "released while the rig moved: dynamic again";
}

TEST_F(GrabProcessorTest, GravitySwitchedOnDuringTheGrabIsOffWhileHeldAndOnAfter) {
    ASSERT_FALSE(body->useGravity());
    ASSERT_TRUE(hand->Grab(*ball));
    body->SetUseGravity(true);
    // The step switches gravity off again and remembers that it was wanted, so the release turns
    // it on although it was off before the grab.
    hand->RaiseFixedUpdate();
    EXPECT_FALSE(body->useGravity());
    hand->Release();
    EXPECT_TRUE(body->useGravity());
}

TEST_F(GrabProcessorTest, KinematicProcessorPlacesTheBodyAndThrowsOnlyADynamicOne) {
    // A crate that was dynamic ends dynamic with the throw of (2, 0, 0); one that was kinematic
    // stays kinematic with zero velocity.
    for (bool kinematicBefore : {false, true}) {
        SCOPED_TRACE(kinematicBefore);
        SceneObject* o = Prepared("Crate", Vector3(0, 0, 0.5f));
        o->AddComponent<BoxCollider>();
        auto* crateBody = o->AddComponent<RigidBody>();
        crateBody->SetUseGravity(false);
        crateBody->SetIsKinematic(kinematicBefore);
        o->AddComponent<KinematicTrackedGrabProcessor>();
        auto* crate = o->AddComponent<Grabbable>();
        o->SetActive(true);

        hand->raiseEvents = true;
        hand->throwVelocity = Vector3(2, 0, 0);
        ASSERT_TRUE(hand->Grab(*crate));
        EXPECT_TRUE(crateBody->isKinematic());
        hand->transform().SetPosition(Vector3(0, 1, 0));
        Steps(2);
        EXPECT_NEAR(crateBody->position().y, 1.0f, 1e-4f);
        hand->Release();
        EXPECT_EQ(crateBody->isKinematic(), kinematicBefore);
        EXPECT_TRUE(crateBody->velocity() == (kinematicBefore ? Vector3::zero() : Vector3(2, 0, 0)));
        Object::DestroyImmediate(o);
        // The next crate is grabbed from the origin too, so its offset is again (0, 0, 0.5).
        hand->transform().SetPosition(Vector3::zero());
    }
}

TEST_F(GrabProcessorTest, EnablingWhileHeldStartsAndDisablingAppliesTheRelease) {
    processor->SetEnabled(false);
    ASSERT_TRUE(hand->Grab(*ball));
    EXPECT_EQ(hand->FixedUpdateListeners(), 0u);
    // Enabling catches up on the grab in progress: the processor subscribes to the hand and its
    // start sets the cap.
    processor->SetEnabled(true);
    EXPECT_EQ(hand->FixedUpdateListeners(), 1u);
    EXPECT_NEAR(body->maxAngularVelocity(), 70.0f, 1e-6f);

    hand->throwVelocity = Vector3(0, 0, 4);
    processor->SetEnabled(false);
    // Only the processor has let go: the ball is still held, yet the throw has been applied to its
    // body.
    EXPECT_TRUE(ball->IsGrabbed());
    EXPECT_EQ(hand->FixedUpdateListeners(), 0u);
    EXPECT_TRUE(body->velocity() == Vector3(0, 0, 4));
}

TEST_F(GrabProcessorTest, TypedEventsSurroundEachUpdate) {
    std::vector<std::string> seen;
    int key = 0;
    using Events = BaseGrabProcessor<PhysicsTrackedGrabProcessor>;
    processor->StartGrabEvent().Add(Events::GrabProcessorEventHandler::FromLambda(
        &key, [&](PhysicsTrackedGrabProcessor&, auto&) { seen.push_back("start"); }));
    processor->BeforeProcessFixedUpdateEvent().Add(Events::GrabProcessorEventHandler::FromLambda(
        &key, [&](PhysicsTrackedGrabProcessor&, auto&) { seen.push_back("before"); }));
    processor->AfterProcessFixedUpdateEvent().Add(Events::GrabProcessorEventHandler::FromLambda(
        &key, [&](PhysicsTrackedGrabProcessor&, auto&) { seen.push_back("after"); }));
    // The grab gives start, and the one raised step gives before and after; with raiseEvents off
    // nothing adds further entries.
    ASSERT_TRUE(hand->Grab(*ball));
    hand->RaiseFixedUpdate();
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "before", "after"}));
}

TEST_F(GrabProcessorTest, SimulatedGrabLeavesNoCallbackBehindWhenTheObjectIsDestroyed) {
    // The hand gets a subscription although the ball does not count as grabbed, so a later Release
    // leaves this one in place.
    processor->SimulateStartGrab(*hand);
    EXPECT_FALSE(ball->IsGrabbed());
    EXPECT_EQ(hand->FixedUpdateListeners(), 1u);
    // A real grab and release on top take their own subscription away only.
    ASSERT_TRUE(hand->Grab(*ball));
    EXPECT_EQ(hand->FixedUpdateListeners(), 2u);
    hand->Release();
    EXPECT_EQ(hand->FixedUpdateListeners(), 1u);
    Object::DestroyImmediate(&ball->sceneObject());
    EXPECT_EQ(hand->FixedUpdateListeners(), 0u);
    // Raising both events after the destruction shows that nothing calls into the destroyed
    // processor.
    hand->RaiseUpdate();
    hand->RaiseFixedUpdate();
}

TEST_F(GrabProcessorTest, NoScaleYetOrStoppedTimeKeepTheBodyFinite) {
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // Never grabbed, so the grabbable has no offset scale: the offset is used unscaled.
    ASSERT_EQ(ball->GrabOffsetScale(), 0.0f);
    hand->transform().SetPosition(Vector3(0, 0, 0.1f));
    const auto target = BaseGrabProcessor<>::GetTargetTransform(*hand, *ball);
    EXPECT_TRUE(target.position() == Vector3(0, 0, 0.1f));
    processor->SimulateStartGrab(*hand);
    hand->RaiseFixedUpdate();
    EXPECT_TRUE(finite(body->velocity()));
    // From 0.2 to 0.1 is -0.1, which over 0.02 s gives -5.
    EXPECT_NEAR(body->velocity().z, -5.0f, 1e-3f);
    processor->SimulateStopGrab(*hand);
    hand->transform().SetPosition(Vector3::zero());

    // Time stopped: the velocities are left as they are.
    GrabAndMoveBallTo(Vector3(0, 0, 0.1f));
    body->SetVelocity(Vector3(1, 0, 0));
    Time::SetTimeScale(0.0f);
    // The scaled step is zero, so UpdateVelocities returns before dividing by it; the error of 0.1
    // is too small for the snap, which is checked earlier.
    hand->RaiseFixedUpdate();
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(body->velocity() == Vector3(1, 0, 0));
    EXPECT_TRUE(finite(body->angularVelocity()));
}

TEST_F(GrabProcessorTest, BouncinessOverriderLeavesEveryColliderItWasAddedTo) {
    SceneObject* child = Node("Handle", Vector3(0, 0, 0.4f), &ball->sceneObject());
    auto* childCollider = child->AddComponent<SphereCollider>();
    auto* ballCollider = ball->GetComponent<SphereCollider>();
    PhysicMaterial* rubber = PhysicMaterial::Create("Rubber");
    rubber->SetBounciness(0.8f);
    ballCollider->SetSharedMaterial(rubber);
    childCollider->SetSharedMaterial(rubber);

    ASSERT_TRUE(hand->Grab(*ball));
    EXPECT_EQ(ballCollider->sharedMaterial()->bounciness(), 0.0f);
    EXPECT_EQ(childCollider->sharedMaterial()->bounciness(), 0.0f);

    // The child goes inactive during the grab; the overrider must still leave it.
    child->SetActive(false);
    // A new search for active colliders would miss the child now; the removal goes through the
    // handles listed at the grab.
    hand->Release();
    // Pointers are compared: the same material object must return, not a copy with equal values.
    EXPECT_EQ(ballCollider->sharedMaterial(), rubber);
    EXPECT_EQ(childCollider->sharedMaterial(), rubber);
    child->SetActive(true);
    EXPECT_EQ(childCollider->sharedMaterial()->bounciness(), 0.8f);
}

TEST_F(GrabProcessorTest, InactiveCollidersAtTheGrabAreLeftAlone) {
    SceneObject* child = Node("Handle", Vector3(0, 0, 0.4f), &ball->sceneObject());
    auto* childCollider = child->AddComponent<SphereCollider>();
    child->SetActive(false);
    ASSERT_TRUE(hand->Grab(*ball));
    // The child had no material and gets none, while the ball's active collider shows one during
    // the grab, so the overrider did run.
    EXPECT_EQ(childCollider->sharedMaterial(), nullptr);
    EXPECT_NE(ball->GetComponent<SphereCollider>()->sharedMaterial(), nullptr);
    hand->Release();
}

} // namespace

} // namespace GrabProcessorTests
