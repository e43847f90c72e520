// A pointing hand selects a far object, the pull flies it into the hand and the hand's grab handler
// takes it; the pull's forces, give-ups and hand-over on the real physics.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/reach-assist/ReachAssistArticulationForceMultiplierAttribute.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/reach-assist/testing/ReachAssistTestScene.h"

namespace ReachAssistPullTests {

namespace {

using namespace Verrin::ReachAssist;
using namespace Verrin::ReachAssist::Tests;
using Engine::Vector3;
using Verrin::Interaction::Interactables::Grabbable;

// Gives the key under which the recorder files the ignore flag. The ball must still be alive.
Engine::Collider* ColliderOf(Grabbable* g) { return g->sceneObject().GetComponent<Engine::Collider>(); }

// Walks the whole life of a pull in order: select, press, fly, hand over, hold, release. Each
// stage starts from the state the one before left, so the checks cannot be reordered.
TEST(ReachAssistPull, PointingSelectsAFarObjectAndThePullHandsItToTheGrabHandler) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 0.1f, 3});
    const auto entity = ReachAssistScene::EntityOf(ball);
    scene.PointAt({0, 0.1f, 3});
    scene.Step(3);

    ASSERT_EQ(scene.behaviour->CurrentGrabbable(), ball);
    EXPECT_TRUE(entity.Has<ReachAssistSelectedComponent>());
    HandTriggeringHighlightComponent highlight;
    ASSERT_TRUE(scene.handEntity.TryGet(highlight));
    EXPECT_EQ(highlight.HighlightedEntity, entity);

    scene.Press();
    scene.Step();
    EXPECT_TRUE(scene.behaviour->IsReachAssistGrabbing());
    EXPECT_EQ(scene.pull->Grabbable(), ball);
    EXPECT_FALSE(entity.Has<ReachAssistSelectedComponent>()); // deselected as the pull starts
    EXPECT_TRUE(entity.Has<IsBeingReachAssisted>());
    EXPECT_TRUE(entity.Has<Verrin::Entities::Components::ZeroGravityComponent>());
    EXPECT_TRUE(scene.handEntity.Has<HandIsReachAssistingComponent>());
    EXPECT_TRUE(scene.haptics->executing);
    EXPECT_TRUE(scene.handColliders->ignored[ColliderOf(ball)]);
    // A disabled trigger returns early from FixedTick, so no other object can be selected while
    // this one is on its way.
    EXPECT_FALSE(scene.trigger->IsEnabled());

    // At most 300 steps, or 6 s at 0.02 s each, so a pull that never arrives fails the assertion
    // below instead of looping forever.
    for (int i = 0; i < 300 && !scene.grabHandler->IsGrabbing(); ++i) scene.Step();
    ASSERT_EQ(scene.grabHandler->Grabbed(), ball);
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
    EXPECT_FALSE(entity.Has<IsBeingReachAssisted>());
    EXPECT_FALSE(entity.Has<Verrin::Entities::Components::ZeroGravityComponent>());
    EXPECT_FALSE(scene.handEntity.Has<HandIsReachAssistingComponent>());
    EXPECT_FALSE(scene.haptics->executing);
    EXPECT_FALSE(scene.behaviour->IsReachAssistGrabbing());
    EXPECT_TRUE(scene.behaviour->IsObjectGrabbed());
    // Held by its own hand: the hand keeps ignoring collisions with it.
    EXPECT_TRUE(scene.handColliders->ignored[ColliderOf(ball)]);
    // Further steps with the ball in the hand, to show that the trigger stays off and is not
    // merely late in coming back on.
    scene.Step(3);
    EXPECT_FALSE(scene.trigger->IsEnabled()) << "nothing is selected while the hand holds something";

    // Releasing grab drops it through the grab chain.
    scene.Release();
    scene.Step();
    EXPECT_FALSE(scene.grabHandler->IsGrabbing());
    EXPECT_FALSE(scene.behaviour->IsObjectGrabbed());
}

TEST(ReachAssistPull, AnotherHandTakingThePulledObjectGivesThePullingHandItsCollisionsBack) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 0.1f, 3});
    scene.Step(2);
    // Started directly on the pull, with no pointing and no button, so the behaviour's selection
    // plays no part in the result.
    scene.pull->StartGrab(*ball);
    scene.Step(3);
    ASSERT_TRUE(scene.handColliders->ignored[ColliderOf(ball)]);

    auto* other = Engine::SceneObject::Create("Other hand")->AddComponent<InteractionTests::TestGrabHandler>();
    // No step follows before the checks: the pull has to end and return the collisions within the
    // Grab call itself, not at its next tick.
    ASSERT_TRUE(other->Grab(*ball));
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
    // The opposite of a hand-over to the hand's own grab handler, where the collisions stay
    // ignored because that hand now holds the ball.
    EXPECT_FALSE(scene.handColliders->ignored[ColliderOf(ball)]);
}

TEST(ReachAssistPull, ReleasingGrabStopsThePullAndRestoresTheBody) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 0.1f, 3});
    auto* body = ball->sceneObject().GetComponent<Engine::RigidBody>();
    // A drag other than zero, so the restored 0.7 can be told from the 0 that the pull sets while
    // it runs.
    body->SetDrag(0.7f);
    scene.PointAt({0, 0.1f, 3});
    scene.Step(3);
    scene.Press();
    scene.Step(5);
    ASSERT_EQ(scene.pull->Grabbable(), ball);
    EXPECT_EQ(body->drag(), 0.0f);
    EXPECT_FALSE(body->useGravity());

    scene.Release();
    scene.Step();
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
    EXPECT_FLOAT_EQ(body->drag(), 0.7f);
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(scene.handColliders->ignored[ColliderOf(ball)]);
    // Exactly one stop: neither the pull's start nor a second clean-up after the release may add
    // another.
    EXPECT_EQ(scene.haptics->stops, 1);
}

TEST(ReachAssistPull, AnObjectDestroyedDuringThePullEndsItAtTheNextStep) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 0.1f, 3});
    scene.Step(1);
    scene.pull->StartGrab(*ball);
    scene.Step(2);
    ASSERT_TRUE(scene.handEntity.Has<HandIsReachAssistingComponent>());
    // From here the ball pointer is dangling, so the checks look only at the pull, the hand entity
    // and the haptics.
    Engine::Object::Destroy(&ball->sceneObject());
    scene.Step(2);
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
    EXPECT_FALSE(scene.handEntity.Has<HandIsReachAssistingComponent>());
    EXPECT_FALSE(scene.haptics->executing);
}

TEST(ReachAssistPull, StopWithoutAPullLeavesTheHapticsAlone) {
    ReachAssistScene scene;
    scene.pull->StopGrab();
    // The recorder counts every Stop call, even an idle one, so zero proves that StopGrab did not
    // touch the haptics at all.
    EXPECT_EQ(scene.haptics->stops, 0);
}

TEST(ReachAssistPull, AnObjectPinnedBehindAnObstacleIsLetGoAfterASecondOfSlowSteps) {
    ReachAssistScene scene;
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 0.1f, 3});
    // Pinned: kinematic bodies never move, so every step is a slow one.
    ball->sceneObject().GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
    scene.Step(1);
    scene.pull->StartGrab(*ball);
    // The limit has to be exceeded, not just reached: 50 steps of 0.02 s give 1.00 s and the pull
    // goes on, while the 51st makes 1.02 s and ends it.
    scene.Step(50); // 1.0 s: not yet past it
    EXPECT_EQ(scene.pull->Grabbable(), ball);
    scene.Step(1);
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
}

TEST(ReachAssistPull, AnObjectWithinTheGrabDistanceIsGrabbedInTheSameStep) {
    ReachAssistScene scene;
    // 0.09 m below the hand: inside the arrival distance at once.
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 1.11f, 0});
    // Without this the ball would fall during the settling step and no longer be 0.09 m from the
    // hand.
    ball->sceneObject().GetComponent<Engine::RigidBody>()->SetUseGravity(false);
    scene.Step(1);
    scene.pull->StartGrab(*ball);
    scene.Step(1);
    EXPECT_EQ(scene.grabHandler->Grabbed(), ball);
    EXPECT_EQ(scene.pull->Grabbable(), nullptr);
}

TEST(ReachAssistPull, TheHapticAmplitudeFollowsTheDistance) {
    ReachAssistScene scene(ReachAssistScene::DefaultConeSettings(), {0.0f, 0.1f, 0.4f}); // no force
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 1.2f, 2});
    // With neither force nor gravity the ball stays level with the hand and exactly 2 m away, the
    // distance for which 0.5 is expected.
    ball->sceneObject().GetComponent<Engine::RigidBody>()->SetUseGravity(false);
    scene.Step(1);
    scene.pull->StartGrab(*ball);
    scene.Step(1);
    // The recorder starts at 1.0, so reading 0.5 also shows that the pull wrote the amplitude
    // during its first step.
    EXPECT_NEAR(scene.haptics->amplitude, 0.5f, 1e-4f);
}

// One accuracy setting and the direction it should push. Only the angle to expectedDirection is
// compared, so the strength of the push does not matter.
struct AccuracyCase {
    const char* name;
    float accuracy;
    Vector3 expectedDirection; // of the velocity change in one step
};

class ReachAssistAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

// The sideways velocity is subtracted in proportion to the accuracy. The hand lies in direction
// (0, 0, -1) and the ball drifts along (1, 0, 0): accuracy 0 keeps (0, 0, -1), while accuracy 1
// gives (-1, 0, -1), halfway between towards the hand and against the drift.
TEST_P(ReachAssistAccuracy, SteersAgainstTheSidewaysVelocityByTheAccuracy) {
    const AccuracyCase& c = GetParam();
    ReachAssistScene scene(ReachAssistScene::DefaultConeSettings(), {10.0f, 0.1f, c.accuracy});
    // 2 m ahead of the hand, drifting sideways at 1 m/s.
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 1.2f, 2});
    auto* body = ball->sceneObject().GetComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    scene.Step(1);
    // Set after the settling step, so the ball has not yet drifted off the line in front of the
    // hand when the pull starts.
    body->SetVelocity({1, 0, 0});
    scene.pull->StartGrab(*ball);
    scene.Step(1);
    // Subtracting the starting velocity leaves what the pull added, as gravity is off and nothing
    // else pushes the ball.
    const Vector3 change = (body->velocity() - Vector3(1, 0, 0)).normalized();
    // Two degrees leave room for the drift within the step: 0.02 m sideways at 2 m is about 0.6
    // degrees.
    EXPECT_NEAR(Vector3::Angle(change, c.expectedDirection), 0.0f, 2.0f) << change.ToString();
}

// The row's name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReachAssistAccuracy,
                         ::testing::Values(AccuracyCase{"StraightAtTheHand", 0.0f, {0, 0, -1}},
                                           AccuracyCase{"AgainstTheVelocity", 1.0f,
                                                        Vector3(-1, 0, -1).normalized()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReachAssistPull, AForceMultiplierAttributeScalesThePushAsAForce) {
    ReachAssistScene scene(ReachAssistScene::DefaultConeSettings(), {1.0f, 0.1f, 0.0f});
    // The balls stand 1 m to either side of the hand's line, at equal distances, so the multiplier
    // is the one difference between the two pulls.
    Grabbable* plain = ReachAssistScene::Ball("Plain", {-1, 1.2f, 2});
    Grabbable* heavy = ReachAssistScene::Ball("Prop", {1, 1.2f, 2});
    for (Grabbable* g : {plain, heavy}) g->sceneObject().GetComponent<Engine::RigidBody>()->SetUseGravity(false);
    // Links of 5 and 7 kg; the pulled body itself weighs 1 kg.
    Engine::RigidBody* linkA = Engine::SceneObject::Create("LinkA")->AddComponent<Engine::RigidBody>();
    Engine::RigidBody* linkB = Engine::SceneObject::Create("LinkB")->AddComponent<Engine::RigidBody>();
    linkA->SetMass(5);
    linkB->SetMass(7);
    for (Engine::RigidBody* link : {linkA, linkB}) {
        // Kinematic, so the links neither fall nor take part in the motion; only their masses
        // count, 5 + 7 = 12.
        link->SetIsKinematic(true);
        link->transform().SetPosition({5, 5, 5});
    }
    // Not an engine object: the grabbable keeps it through its shared_ptr.
    auto multiplier = std::make_shared<ReachAssistArticulationForceMultiplierAttribute>(
        std::vector<Verrin::Common::PhysicsBody>{Verrin::Common::PhysicsBody(linkA), Verrin::Common::PhysicsBody(linkB)});
    // Registered under the interface type, which is the type it has to be looked up by.
    heavy->AttributesHandler().AddAttribute<IReachAssistForceMultiplierAttribute>(multiplier);
    scene.Step(1);

    // Pulls one ball for a single step and stops, so the handler is free for the next. The ball
    // must start at rest for its speed to equal the gain of that step.
    auto speedAfterOneStep = [&](Grabbable* g) {
        scene.pull->StartGrab(*g);
        scene.Step(1);
        scene.pull->StopGrab();
        return g->sceneObject().GetComponent<Engine::RigidBody>()->velocity().magnitude();
    };
    const float plainSpeed = speedAfterOneStep(plain);
    const float heavySpeed = speedAfterOneStep(heavy);
    // Strength 1 over one step of 0.02 s gives 0.02 m/s. The heavy ball then has to reach 12 times
    // that, 0.24 m/s, as the multiplier is the links' 12 kg while the body itself weighs 1 kg.
    EXPECT_NEAR(plainSpeed, 1.0f * Engine::Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(heavySpeed, 12.0f * plainSpeed, 1e-3f);
}

TEST(ReachAssistPull, ArticulationMultiplierSumsLiveBodiesAndKeepsItsEnabledEventQuiet) {
    Engine::RigidBody* a = Engine::SceneObject::Create("A")->AddComponent<Engine::RigidBody>();
    a->SetMass(2);
    // The second body is empty and must add nothing to the sum.
    ReachAssistArticulationForceMultiplierAttribute multiplier({Verrin::Common::PhysicsBody(a), {}});
    multiplier.ForceMultiplier = 3;
    int raised = 0;
    multiplier.SubscribeIsEnabledChangedEvent(
        Verrin::Interaction::Attributes::IsEnabledChangedHandler::FromLambda(&raised, [&](bool) { ++raised; }));
    multiplier.SetIsEnabled(false);
    EXPECT_FALSE(multiplier.IsEnabled());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(multiplier.Interactable(), nullptr);
    EXPECT_EQ(multiplier.ForceMode(), Engine::ForceMode::Force);
    InteractionTests::TestGrabHandler* hand =
        Engine::SceneObject::Create("Hand")->AddComponent<InteractionTests::TestGrabHandler>();
    Grabbable* g = ReachAssistScene::Ball("Ball", Vector3::zero());
    // 2 kg from the one live body times the factor 3 gives 6. The attribute was disabled above,
    // and the value is still returned in full.
    EXPECT_FLOAT_EQ(multiplier.GetForceMultiplier(*hand, *g), 6.0f);
    // No ReachAssistScene is built here whose destructor would clear the objects, so the test does
    // it itself.
    Engine::Application::Reset();
}

} // namespace

namespace {

// An attribute that returns the same offset on each call and stays enabled whatever it is told, so
// the pull's target rotation depends on the test's numbers alone.
class FixedGrabOffset final : public Verrin::Interaction::Attributes::IGrabOffsetAttribute {
public:
    explicit FixedGrabOffset(Verrin::Common::TransformStruct offset) : _offset(offset) {}
    Verrin::Common::TransformStruct GrabOffset() const override { return _offset; }
    Verrin::Interaction::GrabOffset::GrabOffsetType* GrabOffsetType() const override { return nullptr; }
    float Scale() const override { return 1.0f; }
    Grabbable* Interactable() const override { return nullptr; }
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    void SubscribeIsEnabledChangedEvent(const Verrin::Interaction::Attributes::IsEnabledChangedHandler&) override {}
    void UnsubscribeIsEnabledChangedEvent(const Verrin::Interaction::Attributes::IsEnabledChangedHandler&) override {}

private:
    Verrin::Common::TransformStruct _offset;
};

// mirrored has an effect only together with withOffset; the case without an offset never gets as
// far as reading it for its expectation.
struct OrientationCase {
    const char* name;
    bool withOffset;
    bool mirrored;
};

class ReachAssistArrivalOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ReachAssistArrivalOrientation, TurnsTowardsTheHandCombinedWithTheOffsetElseARandomRotation) {
    const OrientationCase& c = GetParam();
    ReachAssistScene scene;
    auto* hand = Engine::SceneObject::Create("Scripted hand")->AddComponent<InteractionTests::TestGrabHandler>();
    hand->mirrored = c.mirrored;
    const Engine::Quaternion handRotation = Engine::Quaternion::Euler(0, 90, 0);
    hand->transform().SetRotation(handRotation);
    // A second pull beside the scene's own, given no hand colliders, haptics or hand entity. The
    // scene does not tick it, so the test calls FixedTick itself.
    ReachAssistPhysicsGrabHandler pull(Engine::DI::NonOwning<Verrin::Interaction::Handlers::IGrabHandler>(*hand), nullptr,
                                       {});
    Grabbable* ball = ReachAssistScene::Ball("Ball", {0, 1, 4});
    const Engine::Quaternion offsetRotation = Engine::Quaternion::Euler(30, 0, 10);
    auto offset = std::make_shared<FixedGrabOffset>(Verrin::Common::TransformStruct{{0, 0.1f, 0}, offsetRotation});
    if (c.withOffset) ball->AttributesHandler().AddAttribute<Verrin::Interaction::Attributes::IGrabOffsetAttribute>(offset);
    scene.Step(1);
    pull.StartGrab(*ball);
    pull.FixedTick();

    if (!c.withOffset) {
        // The rotation is random, so the test can only require that one was chosen: an angle above
        // 0.01 degrees from identity, which a random rotation misses with negligible probability.
        EXPECT_GT(Engine::Quaternion::Angle(pull.TargetRotation(), Engine::Quaternion::identity()), 0.01f);
        return;
    }
    Engine::Quaternion expected = offsetRotation;
    if (c.mirrored) {
        // Mirrors the rotation across the x = 0 plane. As q and -q are the same rotation, negating
        // x and w equals negating y and z: the turn about x stays and the turns about y and z
        // reverse.
        expected.x = -expected.x;
        expected.w = -expected.w;
    }
    // The hand's rotation goes on the left, so the offset applies in the hand's own frame.
    // Swapping the factors gives another rotation, since the hand is turned 90 degrees about y and
    // the offset turns about x and z.
    expected = handRotation * expected;
    EXPECT_LT(Engine::Quaternion::Angle(pull.TargetRotation(), expected), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReachAssistArrivalOrientation,
                         ::testing::Values(OrientationCase{"WithOffset", true, false},
                                           OrientationCase{"WithOffsetMirrored", true, true},
                                           OrientationCase{"WithoutOffset", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace ReachAssistPullTests
