/*
 * Drives a grab handler through scripted grab and pose inputs on a physics scene, then checks what
 * the hand holds, what it throws and whether it collides with the object. The fixture wires every
 * hand it builds to the same input, pose and collider doubles, and the input source tells the
 * hands apart. Most tests step the scene first so that the palm trigger has gathered its
 * candidates, then press or lift and look at the result at once. Tests about retries and the
 * collision delay step frames of 0.02 s, because those timers run on frame time. The throw tests
 * need no object: they feed velocities into the pose and ask the handler for the resulting throw.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/physics/Collider.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/attributes/StickyAttribute.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/grabbing/testing/GrabTestSupport.h"
#include "packages/interaction/processors/KinematicTrackedGrabProcessor.h"

namespace UserGrabHandlerTests {

namespace {

using namespace GrabbingTests;
using Verrin::Input::InputSource;
using Verrin::Interaction::Handlers::BasicGrabTrigger;
using Verrin::Interaction::Handlers::UserGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;
using Engine::Vector3;

// Keeps the last ignore request per collider instead of changing any real collisions, so a test
// can ask at any moment whether the hand is set to pass through an object.
class RecordingHandColliders final : public Verrin::Interaction::Hand::IHandColliders {
public:
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    void SetIgnoreCollisionWith(Engine::Collider* collider, bool ignore) override { ignored[collider] = ignore; }
    std::map<Engine::Collider*, bool> ignored;
};

class UserGrabHandlerTest : public GrabScene {
protected:
    void SetUp() override {
        GrabScene::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the timers' per-frame host
    }

    // Borrowed pointers to the parts of one hand. They hold nothing alive and are good while the
    // hand's scene object exists.
    struct TestHand {
        UserGrabHandler* handler;
        BasicGrabTrigger* trigger;
        Engine::SceneObject* object;
    };

    // Builds a complete hand whose palm trigger is a child of the hand object, so moving the hand
    // carries the trigger along.
    TestHand MakeHand(const std::string& name, Vector3 position, InputSource source) {
        Engine::SceneObject* o = Prepared(name, position);
        BasicGrabTrigger* trigger = Trigger(name + "Palm", position, o);
        auto* handler = o->AddComponent<UserGrabHandler>();
        handler->SetInputSource(source);
        handler->SetGrabTriggers({trigger});
        handler->SetGrabAction(grab);
        handler->SetPoseAction(pose);
        handler->SetHandColliders(colliders);
        // The link runs both ways: the handler picks from the trigger's candidates, and the
        // trigger needs the handler so that an object can refuse this hand in particular.
        trigger->SetGrabHandler(handler);
        // Activation comes last, once the source, triggers and actions are in place, so the
        // handler does not start up half wired.
        o->SetActive(true);
        return {handler, trigger, o};
    }
    // The handler reacts inside this call, so tests can check the grab without a step in between,
    // provided the trigger already holds the object.
    void Press(InputSource source = InputSource::LeftHand) { grab->Set(source, true); }
    void Lift(InputSource source = InputSource::LeftHand) { grab->Set(source, false); }
    bool Ignored(Grabbable* g) {
        // Indexing the map inserts false for a collider that was never reported, so an object the
        // hand has not touched counts as not ignored.
        return colliders->ignored[g->sceneObject().GetComponent<Engine::Collider>()];
    }

    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<RecordingHandColliders> colliders = std::make_shared<RecordingHandColliders>();
};

TEST_F(UserGrabHandlerTest, GrabsTheBestInReachHoldsHandsOverAndThrowsWithThePoseVelocity) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    TestHand right = MakeHand("right", {2.0f, 0.0f, 0.0f}, InputSource::RightHand);
    // The kinematic-tracked ball sits nearer the palm than the physics-tracked one.
    Engine::SceneObject* nearObject = Prepared("near", {0.12f, 0.0f, 0.0f});
    // With a radius of 0.1 at 0.12 m the surface is 2 cm from the palm's centre. The other ball,
    // centred at 0.16 m, has its surface at 6 cm, so both overlap the 0.1 m trigger and this one
    // scores higher.
    nearObject->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
    auto* nearBody = nearObject->AddComponent<Engine::RigidBody>();
    nearBody->SetUseGravity(false);
    // This processor is what makes the held body kinematic. The second ball goes without it and is
    // moved by forces instead.
    nearObject->AddComponent<Verrin::Interaction::Processors::KinematicTrackedGrabProcessor>();
    auto* nearBall = nearObject->AddComponent<Grabbable>();
    nearObject->SetActive(true);
    Grabbable* farBall = GrabbableBall("far", {0.0f, 0.16f, 0.0f});
    Steps(2);

    int starts = 0, stops = 0;
    left.handler->StartGrabEvent.Add(Verrin::Interaction::Handlers::GrabEventHandler::FromLambda(
        this, [&](auto&, auto&) { ++starts; }));
    left.handler->StopGrabEvent.Add(
        Verrin::Interaction::Handlers::GrabEventHandler::FromLambda(this, [&](auto&, auto&) { ++stops; }));
    Press();
    ASSERT_EQ(left.handler->Grabbed(), nearBall);
    EXPECT_EQ(left.handler->GrabbedGameObject(), nearObject);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Ignored(nearBall));
    Steps(1);
    EXPECT_TRUE(nearBody->isKinematic());

    // Held: the ball follows the hand.
    left.object->transform().SetPosition({0.0f, 0.0f, 0.5f});
    Steps(3);
    EXPECT_NEAR(nearObject->transform().position().z, 0.5f, 0.02f);

    // Handed to the other hand, which throws it with the pose history's peak velocity. The left input
    // is lifted first, or its retry would take the ball straight back.
    Lift();
    // A forced grab needs neither input nor reach: the right palm is about 2 m away from the ball.
    right.handler->ForceStartGrab(*nearBall);
    EXPECT_FALSE(left.handler->IsGrabbing());
    // The ball is not sticky, so the lift already ended the left hand's hold. The count of one
    // shows that the other hand's grab raises no second stop.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(right.handler->Grabbed(), nearBall);
    // Five equal samples make the peak 2 m/s whichever part of the history is used, and that speed
    // is slow enough to be thrown without a boost.
    for (int i = 0; i < 5; ++i) pose->Report(InputSource::RightHand, {2.0f, 0.0f, 0.0f});
    right.handler->ForceStopGrab();
    Steps(1);
    EXPECT_FALSE(nearBody->isKinematic());
    EXPECT_NEAR(nearBody->velocity().x, 2.0f, 0.05f);

    // The physics-tracked ball is next in reach of the left palm and is pulled along by forces.
    left.object->transform().SetPosition(Vector3::zero());
    Steps(2);
    Press();
    ASSERT_EQ(left.handler->Grabbed(), farBall);
    left.object->transform().SetPosition({0.0f, 0.3f, 0.0f});
    // Forces take time to close the 0.3 m the hand jumped, hence twenty steps where the kinematic
    // ball needed three.
    Steps(20);
    EXPECT_NEAR(farBall->transform().position().y, 0.46f, 0.05f); // keeps its 0.16 m grab offset
}

// The two cases bracket the retry window: an arrival 5 frames (0.1 s) after the press is still
// grabbed, one after 12 frames (0.24 s) is too late.
struct RetryCase {
    const char* name;
    int framesBeforeArrival; // of 0.02 s each after the press
    bool grabbed;
};

class UserGrabHandlerRetryTest : public UserGrabHandlerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(UserGrabHandlerRetryTest, AnObjectArrivingShortlyAfterThePressIsStillGrabbed) {
    const RetryCase& c = GetParam();
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {5.0f, 0.0f, 0.0f});
    Steps(1);
    Press();
    // The ball is parked 5 m away, so the press itself finds nothing and any later grab must come
    // from a retry.
    EXPECT_FALSE(left.handler->IsGrabbing());
    for (int i = 0; i < c.framesBeforeArrival; ++i) Engine::FrameLoop::Step(0.02f);
    ball->transform().SetPosition({0.1f, 0.0f, 0.0f});
    // Another 0.1 s gives the trigger time to notice the ball and a retry time to fire. The input
    // stays pressed throughout.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_EQ(left.handler->IsGrabbing(), c.grabbed);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserGrabHandlerRetryTest,
                         ::testing::Values(RetryCase{"Early", 5, true}, RetryCase{"Late", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserGrabHandlerTest, AnObjectHeldElsewhereLosesToAFreeOne) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* held = GrabbableBall("held", {0.1f, 0.0f, 0.0f});
    // Its surface is 4 cm from the palm's centre while the held ball's surface touches it, so by
    // distance alone the held one would win.
    Grabbable* free = GrabbableBall("free", {-0.14f, 0.0f, 0.0f});
    auto* other = Hand("other", {3.0f, 0.0f, 0.0f});
    other->refuseToLetGo = true;
    ASSERT_TRUE(other->Grab(*held));
    Steps(2);
    Press();
    EXPECT_EQ(left.handler->Grabbed(), free);
}

TEST_F(UserGrabHandlerTest, StickyObjectStaysUntilTheNextPressIsReleased) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    ball->sceneObject().AddComponent<Verrin::Interaction::Attributes::StickyAttribute>();
    Steps(2);
    Press();
    // A sticky object ignores the lift that belongs to the press which grabbed it.
    Lift();
    EXPECT_EQ(left.handler->Grabbed(), ball);
    Steps(2);
    // The second press changes nothing yet. It arms the release, which the following lift carries
    // out.
    Press();
    EXPECT_EQ(left.handler->Grabbed(), ball);
    Lift();
    EXPECT_FALSE(left.handler->IsGrabbing());
}

TEST_F(UserGrabHandlerTest, AStickyObjectDestroyedWhileHeldLeavesTheNextPressToGrab) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    ball->sceneObject().AddComponent<Verrin::Interaction::Attributes::StickyAttribute>();
    Steps(2);
    Press();
    Lift();
    ASSERT_EQ(left.handler->Grabbed(), ball);
    // The object vanishes between the lift and the releasing press, so the handler must drop its
    // sticky state along with it. If that state stayed behind, the next press would be spent on
    // clearing it.
    Engine::Object::Destroy(&ball->sceneObject());
    Steps(2);
    EXPECT_FALSE(left.handler->IsGrabbing());
    Grabbable* next = GrabbableBall("next", {0.1f, 0.0f, 0.0f});
    Steps(2);
    Press();
    EXPECT_EQ(left.handler->Grabbed(), next) << "the first press after it grabs";
    // The new ball is not sticky, so a plain lift must free it. Leftover sticky state would show
    // here as a ball that stays in the hand.
    Lift();
    EXPECT_FALSE(left.handler->IsGrabbing());
}

TEST_F(UserGrabHandlerTest, DisablingReleasesAndForgetsTheHeldInput) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    Steps(2);
    Press();
    ASSERT_EQ(left.handler->Grabbed(), ball);
    left.handler->SetIsEnabled(false);
    EXPECT_FALSE(left.handler->IsGrabbing());
    Lift(); // unheard while disabled
    left.handler->SetIsEnabled(true);
    EXPECT_FALSE(left.handler->HasGrabInput());
    // The ball is still within reach, so a remembered press would have every chance to grab it
    // during these steps.
    Steps(2);
    EXPECT_FALSE(left.handler->IsGrabbing()) << "no retry from a press made before the disable";
    Press();
    EXPECT_EQ(left.handler->Grabbed(), ball);
    Lift();
    EXPECT_FALSE(left.handler->IsGrabbing());
}

// Builds the hand without the fixture's helper, since that would set the input source directly. No
// pose or hand colliders are supplied, and the grab works without them.
TEST_F(UserGrabHandlerTest, ListensToTheHandTheContainerGives) {
    Engine::SceneObject* o = Prepared("right", Vector3::zero());
    BasicGrabTrigger* trigger = Trigger("rightPalm", Vector3::zero(), o);
    auto* handler = o->AddComponent<UserGrabHandler>();
    handler->SetGrabTriggers({trigger});
    trigger->SetGrabHandler(handler);
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<InputSource>().FromInstance(InputSource::RightHand);
    // The test double is bound under its interface type and the grab id, which is why the shared
    // pointer is cast up first.
    container->Bind<Verrin::Input::IInputAction_Boolean>()
        .WithId(Verrin::Interaction::InputActions::Grab)
        .FromInstance(std::static_pointer_cast<Verrin::Input::IInputAction_Boolean>(grab));
    // Injection precedes activation, so the handler already knows its hand and action when it
    // becomes active.
    container->Inject(*handler);
    o->SetActive(true);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    Steps(2);
    // The ball is in reach for this press too, so the empty hand shows that the left source is
    // ignored, not that there was nothing to take.
    Press(InputSource::LeftHand);
    EXPECT_FALSE(handler->IsGrabbing());
    Press(InputSource::RightHand);
    EXPECT_EQ(handler->Grabbed(), ball);
}

// The delay lies between the two waits used here: collisions are still off 0.2 s after a lift and
// back on after 0.4 s.
TEST_F(UserGrabHandlerTest, HandCollisionsComeBackOnlyAfterTheDelayWithoutARegrab) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    Steps(2);
    Press();
    Lift();
    EXPECT_TRUE(Ignored(ball));
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f); // 0.2 s
    EXPECT_TRUE(Ignored(ball));
    Press(); // regrab within the delay keeps them off
    ASSERT_EQ(left.handler->Grabbed(), ball);
    // By the end of this wait 0.4 s have passed since the first lift, enough for its timer to have
    // run out. Collisions staying off shows that the regrab cancelled it.
    for (int i = 0; i < 10; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_TRUE(Ignored(ball));
    Lift();
    for (int i = 0; i < 20; ++i) Engine::FrameLoop::Step(0.02f); // 0.4 s
    EXPECT_FALSE(Ignored(ball));
}

// An object that refuses the grab was never held: the hand must go on colliding with it.
TEST_F(UserGrabHandlerTest, RefusedGrabLeavesHandCollisionsOn) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    auto* other = Hand("other", {3.0f, 0.0f, 0.0f});
    other->refuseToLetGo = true;
    ASSERT_TRUE(other->Grab(*ball));
    Steps(2);
    Press();
    // These 0.1 s fall inside the retry window, so the refusal is met by retries as well as by the
    // press.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.02f); // the retries refuse as well
    EXPECT_FALSE(left.handler->IsGrabbing());
    EXPECT_FALSE(Ignored(ball));
    Lift();

    // Dropped, then refused within the re-enable delay: the cancelled timer must not leave them off.
    other->refuseToLetGo = false;
    other->Release();
    // No step is needed after the release: the ball has stayed in the trigger and is already a
    // candidate.
    Press();
    ASSERT_EQ(left.handler->Grabbed(), ball);
    Lift();
    EXPECT_TRUE(Ignored(ball));
    // No frame passes between the lift and the next press, so the re-enable timer is still pending
    // when the refused attempt comes.
    ASSERT_TRUE(other->Grab(*ball));
    other->refuseToLetGo = true;
    Press();
    EXPECT_FALSE(left.handler->IsGrabbing());
    Lift();
    // After 0.4 s collisions must be back although the last attempt failed, so a refusal has to
    // leave the re-enabling in force.
    for (int i = 0; i < 20; ++i) Engine::FrameLoop::Step(0.02f);
    EXPECT_FALSE(Ignored(ball));
}

// After a forced drop of a sticky object the first attempt only clears the flag; the retry that makes
// it must not switch collisions off with an object the hand does not hold.
TEST_F(UserGrabHandlerTest, RetryThatOnlyClearsTheStickyFlagLeavesCollisionsOn) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    ball->sceneObject().AddComponent<Verrin::Interaction::Attributes::StickyAttribute>();
    Steps(2);
    Press();
    Lift();
    ASSERT_EQ(left.handler->Grabbed(), ball);
    // The ball is moved away before the drop, so the next press has no candidate and the later
    // attempts are left to the retries.
    ball->transform().SetPosition({5.0f, 0.0f, 0.0f});
    left.handler->ForceStopGrab();
    for (int i = 0; i < 20; ++i) Engine::FrameLoop::Step(0.02f); // collisions come back
    ASSERT_FALSE(Ignored(ball));
    Press(); // nothing in reach: the flag survives the press
    ball->transform().SetPosition({0.1f, 0.0f, 0.0f});
    bool ignoredWhileFree = false;
    // At most 0.16 s are stepped, and the loop ends with the grab, since from then on ignoring the
    // ball is correct.
    for (int i = 0; i < 8 && !left.handler->IsGrabbing(); ++i) {
        Engine::FrameLoop::Step(0.02f);
        // Gathers over all the frames, so a single frame with an empty hand and collisions off is
        // enough to fail the test.
        ignoredWhileFree = ignoredWhileFree || (!left.handler->IsGrabbing() && Ignored(ball));
    }
    EXPECT_TRUE(left.handler->IsGrabbing()) << "a later retry of the same press grabs";
    EXPECT_FALSE(ignoredWhileFree);
}

TEST_F(UserGrabHandlerTest, ForceStartGrabOfTheHeldObjectDoesNothingAndWithoutOneTakesTheBest) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Grabbable* ball = GrabbableBall("ball", {0.1f, 0.0f, 0.0f});
    Steps(2);
    int starts = 0;
    left.handler->StartGrabEvent.Add(
        Verrin::Interaction::Handlers::GrabEventHandler::FromLambda(this, [&](auto&, auto&) { ++starts; }));
    // Without an argument the best candidate is taken, with no press involved. Naming the object
    // already held must then raise no second start event, so the count stays at one.
    left.handler->ForceStartGrab();
    ASSERT_EQ(left.handler->Grabbed(), ball);
    left.handler->ForceStartGrab(*ball);
    EXPECT_EQ(starts, 1);
}

// The boost grows with hand speed: 2 m/s is thrown unchanged, 4.75 m/s at 1.25 times (5.9375) and
// 10 m/s at 1.5 times (15).
struct ThrowCase {
    float handSpeed;
    float thrownSpeed;
};

class UserGrabHandlerThrowTest : public UserGrabHandlerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(UserGrabHandlerThrowTest, ThrowIsSpedUpForFastHandsAndTurnsAndScalesWithTheRig) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Engine::SceneObject* rig = Node("rig");
    rig->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    rig->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    left.handler->SetParentRigTransform(std::make_shared<Verrin::Common::TransformWrapper>(rig->transform()));
    // The pose reports velocities in the rig's own space, so the handler has to turn and scale
    // them into world space.
    for (int i = 0; i < 5; ++i) pose->Report(InputSource::LeftHand, {GetParam().handSpeed, 0.0f, 0.0f}, {1, 0, 0});
    Vector3 velocity, angular;
    left.handler->GetThrowingVelocities(velocity, angular);
    // Local +x turns to world -z and doubles with the rig's scale.
    EXPECT_NEAR(velocity.z, -2.0f * GetParam().thrownSpeed, 1e-3f);
    EXPECT_NEAR(velocity.x, 0.0f, 1e-3f);
    // The spin is turned and doubled like the velocity but gets no speed boost: it comes out as -2
    // for every case, while a 10 m/s hand yields a velocity of -30.
    EXPECT_NEAR(angular.z, -2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, UserGrabHandlerThrowTest,
                         ::testing::Values(ThrowCase{10.0f, 15.0f}, ThrowCase{2.0f, 2.0f}, ThrowCase{4.75f, 5.9375f}));

// Stands in for hand tracking's throw settings: a modifier replacing the multiplier range.
class DoubleThrowModifier final : public Verrin::ModifiableVars::IModifier<UserGrabHandler::ThrowingVelocitySettings> {
public:
    // The modifier's effect is constant, so there is no change to announce and the subscriptions
    // can stay empty.
    void SubscribeDirtiedEvent(const DirtiedEventHandler&) override {}
    void UnsubscribeDirtiedEvent(const DirtiedEventHandler&) override {}
    // Equal ends make the multiplier 2 at any hand speed, so even a slow 2 m/s throw, otherwise
    // unboosted, comes out at 4 m/s.
    void Modify(UserGrabHandler::ThrowingVelocitySettings& value) override { value._throwingMultiplier = {2.0f, 2.0f}; }
};

TEST_F(UserGrabHandlerTest, ThrowSettingsModifiersActOnTheThrowAndLeaveWithTheirRemoval) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    for (int i = 0; i < 5; ++i) pose->Report(InputSource::LeftHand, {2.0f, 0.0f, 0.0f}, {0, 0, 0});
    auto modifier = std::make_shared<DoubleThrowModifier>();
    left.handler->ThrowingVelocitySettingsValue().AddModifier(modifier, 0);
    Vector3 velocity, angular;
    left.handler->GetThrowingVelocities(velocity, angular);
    EXPECT_NEAR(velocity.x, 4.0f, 1e-3f);
    left.handler->ThrowingVelocitySettingsValue().RemoveModifier(modifier);
    // The same pose history serves both calls: reading the throw does not use it up, so the return
    // to 2 m/s is due to the removal alone.
    left.handler->GetThrowingVelocities(velocity, angular);
    EXPECT_NEAR(velocity.x, 2.0f, 1e-3f);
}

TEST_F(UserGrabHandlerTest, RigCreepIsReportedOnceItAddsUpWithEachStepsOwnVelocity) {
    TestHand left = MakeHand("left", Vector3::zero(), InputSource::LeftHand);
    Engine::SceneObject* rig = Node("rig");
    left.handler->SetParentRigTransform(std::make_shared<Verrin::Common::TransformWrapper>(rig->transform()));
    // One fixed-step report. The flag and the velocity are kept apart because a step can carry a
    // velocity without counting as a move.
    struct Report {
        bool moved;
        Vector3 velocity;
    };
    std::vector<Report> steps;
    left.handler->SubscribeFixedUpdateEvent(Verrin::Interaction::Handlers::GrabHandlerEventHandler::FromLambda(
        this, [&](auto&, bool moved, Vector3 v) { steps.push_back({moved, v}); }));
    Steps(1);
    // Drops the report of the settling step, so the four that are checked start from a rig at rest
    // at the origin.
    steps.clear();
    const float dt = Engine::Time::fixedDeltaTime();
    for (int i = 1; i <= 4; ++i) {
        rig->transform().SetPosition({0.001f * static_cast<float>(i), 0.0f, 0.0f}); // 1 mm per step
        Steps(1);
    }
    // The handler reports once per fixed step, even with an empty hand and no input.
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(steps[i].moved, i == 3) << i; // 4 mm passes the ~3.2 mm threshold
        // Each step's own 1 mm over the step's time, never the creep gathered since the last move.
        EXPECT_NEAR(steps[i].velocity.x, 0.001f / dt, 1e-3f) << i;
    }
}

} // namespace

} // namespace UserGrabHandlerTests
