// Composites torn down one part at a time while the rest steps on: a hand with its colliders, a grab
// handler with its triggers, a held object, a grab processor's target. One rig of real components on real
// bodies; each row destroys one part (released at the end of the frame, as the engine does) and runs more
// frames and physics steps. Under the sanitizer build nothing freed may be read; the rest must log nothing
// and carry on as a player expects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/grabbing/testing/GrabTestSupport.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/HandFakePhysics.h"
#include "packages/interaction/hand/HandPhysics.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/interactables/Touchable.h"
#include "packages/interaction/processors/KinematicTrackedGrabProcessor.h"
#include "packages/interaction/processors/PhysicsTrackedGrabProcessor.h"

namespace {

using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::Interaction::Hand::HandCollider;
using Verrin::Interaction::Hand::HandColliders;
using Verrin::Interaction::Handlers::BasicGrabTrigger;
using Verrin::Interaction::Handlers::IGrabHandler;
using Verrin::Interaction::Handlers::TouchHandler;
using Verrin::Interaction::Handlers::UserGrabHandler;
using Verrin::Interaction::Interactables::Grabbable;
using Verrin::Interaction::Interactables::Touchable;
using Verrin::Interaction::Processors::BaseGrabProcessor;

// Picks the component that moves the hand's colliders in Build(): HandFakePhysics for Fake,
// HandPhysics for OneBody. The hand rows run with both, the other suites with Fake.
enum class Driver { Fake, OneBody };

// The right hand at the origin. Its colliders (two fingers along x, a palm) with their driver and touch
// handler; beside them its grab handler with a palm centre, a 10 cm palm trigger and a 3 cm finger
// trigger at the fingertip. A ball above the palm, in reach of the palm trigger only, and a button
// pressed against the first finger.
class CompositeTeardownTest : public GrabbingTests::GrabScene {
protected:
    // The base scene comes up first, and the coroutine host has to be there before Build() wakes
    // any component that starts a collision timer.
    void SetUp() override {
        GrabScene::SetUp();
        Verrin::Common::CoroutineStarter::Initialize(); // the collision timers' host
    }
    // The container is bound to raw pointers to the rig's components, so it is let go before the
    // base class tears down.
    void TearDown() override {
        container.reset();
        GrabScene::TearDown();
    }

    // Builds the whole rig in a fixed order: configure while inactive, inject, activate, then let
    // physics settle. Call it once per test, since the bones are appended to a member list and the
    // pointers are overwritten.
    void Build(Driver driver, bool kinematicProcessor = false) {
        anchor = Node("anchor");
        hand = Node("hand", Vector3::zero(), anchor);
        // Kept inactive so that the components wake only at SetActive(true) below, when their
        // collider lists and injected members are in place.
        hand->SetActive(false);
        std::vector<Engine::Collider*> fingerColliders;
        for (float x : {0.05f, 0.08f}) {
            // The count of bones so far serves as the index: bone0 and finger0 sit at x = 0.05,
            // bone1 and finger1 at x = 0.08.
            const std::string n = std::to_string(bones.size());
            Engine::SceneObject* bone = Node("bone" + n, {x, 0.0f, 0.0f}, hand);
            Engine::SceneObject* finger = Node("finger" + n, {x, 0.0f, 0.0f}, bone);
            auto* sphere = finger->AddComponent<Engine::SphereCollider>();
            sphere->SetRadius(0.015f);
            bones.push_back(bone);
            fingerColliders.push_back(sphere);
        }
        Engine::SceneObject* palmObject = Node("palm", Vector3::zero(), hand);
        auto* palmBox = palmObject->AddComponent<Engine::BoxCollider>();
        palmBox->SetSize({0.04f, 0.04f, 0.04f});
        colliders = hand->AddComponent<HandColliders>();
        // The order of the fingers matters: HandTeardown takes entry 0 of Colliders() as the
        // finger on the button and compares entry 1 with bones[1].
        colliders->SetFingerColliders(fingerColliders);
        colliders->SetPalmColliders({palmBox});
        // The parameter hides the member of the same name, hence the this-> in both branches.
        if (driver == Driver::Fake)
            this->driver = hand->AddComponent<Verrin::Interaction::Hand::HandFakePhysics>();
        else
            this->driver = hand->AddComponent<Verrin::Interaction::Hand::HandPhysics>();
        // The touch handler sits on a node of its own, outside the hand, and is tied to the
        // colliders only through the container. Either can be destroyed without taking the other's
        // object along.
        touch = Node("touch")->AddComponent<TouchHandler>();

        // The grip is a sibling of the hand under the anchor. Moving the anchor moves both, while
        // destroying something on the hand leaves the grab handler and its triggers in place.
        grip = Node("grip", Vector3::zero(), anchor);
        grip->SetActive(false);
        palmCentre = Node("palm centre", Vector3::zero(), grip);
        palmTrigger = Trigger("palm trigger", Vector3::zero(), grip, 0.1f);
        fingerTrigger = Trigger("finger trigger", {0.08f, 0.0f, 0.0f}, grip, 0.03f);
        handler = grip->AddComponent<UserGrabHandler>();
        handler->SetCenterPalmTransform(&palmCentre->transform());
        // Handler and triggers are linked both ways: the handler gets the list here, and each
        // trigger gets the handler just below. The teardown rows cut this link from either end.
        handler->SetGrabTriggers({palmTrigger, fingerTrigger});
        handler->SetGrabAction(grab);
        handler->SetPoseAction(pose);
        palmTrigger->SetGrabHandler(handler);
        fingerTrigger->SetGrabHandler(handler);

        // The hand's container gives each side the other, as the hand's installer does.
        container = Engine::DI::DiContainer::Create();
        // Must match the source that Press() and Lift() set, or the handler would not see the
        // button.
        container->Bind<InputSource>().FromInstance(InputSource::RightHand);
        container->Bind<TouchHandler>().FromInstance(touch);
        // Bound under the interface, so the cast hands over the interface pointer of the same
        // component; the colliders are bound in the same way.
        container->Bind<IGrabHandler>().FromInstance(static_cast<IGrabHandler*>(handler));
        container->Bind<Verrin::Interaction::Hand::IHandColliders>().FromInstance(
            static_cast<Verrin::Interaction::Hand::IHandColliders*>(colliders));
        // Both injections come before the two SetActive(true) calls, so that waking code already
        // finds the members filled.
        container->Inject(*colliders);
        container->Inject(*handler);
        hand->SetActive(true);
        grip->SetActive(true);

        Engine::SceneObject* ballObject = Prepared("ball", {0.0f, 0.09f, 0.0f});
        // The ball reaches down to y = 0.05. That is inside the palm trigger's 0.1 but clear of
        // the palm box, whose top is at 0.02. The finger trigger is about 0.12 from the ball's
        // centre, more than 0.03 + 0.04, so it does not reach it.
        ballObject->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f);
        body = ballObject->AddComponent<Engine::RigidBody>();
        // Without gravity a released ball stays where it was let go, which the distance checks and
        // the return to its old place rely on.
        body->SetUseGravity(false);
        // Added ahead of the Grabbable and before the ball wakes, so the Grabbable finds this
        // processor already on its object.
        if (kinematicProcessor) ballObject->AddComponent<Verrin::Interaction::Processors::KinematicTrackedGrabProcessor>();
        ball = ballObject->AddComponent<Grabbable>();
        ballObject->SetActive(true);
        // Looked up by the base type, so the member holds whichever processor the ball has once it
        // is active.
        processor = ballObject->GetComponent<BaseGrabProcessor<>>();

        Engine::SceneObject* buttonObject = Prepared("button", {0.05f, -0.03f, 0.0f});
        // Centre to centre the button is 0.03 from the first finger, less than 0.015 + 0.02, so
        // they overlap by 5 mm. The second finger is about 0.042 away and stays clear, so the
        // touch depends on finger 0 alone.
        buttonObject->AddComponent<Engine::SphereCollider>()->SetRadius(0.02f);
        auto* buttonBody = buttonObject->AddComponent<Engine::RigidBody>();
        // Kinematic, so the finger pressing into it cannot push it away and end the touch.
        buttonBody->SetIsKinematic(true);
        buttonBody->SetUseGravity(false);
        button = buttonObject->AddComponent<Touchable>();
        buttonObject->SetActive(true);
        // Gives physics time to report the overlaps: the tests expect the button touched and the
        // ball within reach right after Build().
        Steps(3);
    }

    // Setting the action is enough to start a grab: Hold() checks Grabbed() straight after this
    // call, with no step in between.
    void Press() { grab->Set(InputSource::RightHand, true); }
    void Lift() { grab->Set(InputSource::RightHand, false); }
    // Grabs the ball through the palm trigger and lets the processor take it.
    void Hold() {
        // The ASSERT after this needs a void function, and on failure it leaves only this helper,
        // not the test that called it.
        Press();
        ASSERT_EQ(handler->Grabbed(), ball);
        Steps(2);
    }
    // Moves the hand and gives everything time to follow; the collision timers run out meanwhile.
    void MoveHand(Vector3 to) {
        // The anchor jumps in one go and carries hand and grip with it. The ball is not below the
        // anchor, so it arrives only if a grab processor brings it along during the steps.
        anchor->transform().SetPosition(to);
        Steps(25);
    }
    static float DistanceToBallFrom(Engine::SceneObject* ballObject, Vector3 point) {
        return Vector3::Distance(ballObject->transform().position(), point);
    }
    // Turns the captured entries into one line each, for the failure message of the checks for an
    // empty log. No entries give an empty string.
    static std::string Describe(const std::vector<Engine::LogEntry>& entries) {
        std::string out;
        for (const auto& e : entries) out += std::string(Engine::ToString(e.type)) + ": " + e.message + "\n";
        return out;
    }

    // Made with the fixture, and GoogleTest builds a new fixture for each test, so no button state
    // carries over between rows.
    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<InputTest::TestPose> pose = std::make_shared<InputTest::TestPose>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    // Null until Build() fills them. These raw pointers do not notice a destroy, so a test that
    // asks afterwards whether a part is gone takes an Engine::Handle to it beforehand.
    Engine::SceneObject* anchor = nullptr;
    Engine::SceneObject* hand = nullptr;
    std::vector<Engine::SceneObject*> bones;
    HandColliders* colliders = nullptr;
    Engine::Component* driver = nullptr;
    TouchHandler* touch = nullptr;
    Engine::SceneObject* grip = nullptr;
    Engine::SceneObject* palmCentre = nullptr;
    BasicGrabTrigger* palmTrigger = nullptr;
    BasicGrabTrigger* fingerTrigger = nullptr;
    UserGrabHandler* handler = nullptr;
    Grabbable* ball = nullptr;
    Engine::RigidBody* body = nullptr;
    BaseGrabProcessor<>* processor = nullptr;
    Touchable* button = nullptr;
};

// The result becomes part of a test name, so it may hold only letters, digits and underscores.
std::string DriverName(Driver d) { return d == Driver::Fake ? "FakePhysics" : "OneBody"; }

// Rows name their tests.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    // GoogleTest requires these names to be unique within a suite, which holds where each part
    // appears in one row only.
    return info.param.name;
}

// --- a hand with its colliders --------------------------------------------------------------------

enum class HandPart { HandColliders, EveryColliderObject, OneFingerColliderObject, Driver, TouchHandler };

// One part to destroy under one driver. The same name appears once per driver, so the test name
// needs the driver as well.
struct HandRow {
    const char* name;
    HandPart part;
    Driver driver;
};
// GoogleTest finds this by argument lookup and uses it when it prints the parameter; without it
// the row would be shown as raw bytes.
void PrintTo(const HandRow& row, std::ostream* os) { *os << row.name << " with " << DriverName(row.driver); }

// Only the parameter interface is mixed in, because ::testing::Test already comes in through the
// scene fixture.
class HandTeardown : public CompositeTeardownTest, public ::testing::WithParamInterface<HandRow> {};

// Destroys one part of a settled hand, moves the hand, checks what the loss did to the collider
// list or the touch, and then runs a full grab and release. That last section is the same for all
// rows.
TEST_P(HandTeardown, TheRestOfTheHandStepsOnAndStillGrabs) {
    const HandRow& row = GetParam();
    Build(row.driver);
    // Two fingers and a palm. The later counts of 2 and 3 are measured against this.
    ASSERT_EQ(colliders->Colliders().size(), 3u);
    ASSERT_TRUE(button->IsTouched()) << "the first finger rests on the button";
    std::vector<Engine::Handle<Engine::SceneObject>> colliderObjects;
    // Handles are taken before anything is destroyed, because the list itself shrinks or empties
    // and a handle turns null once its object is gone.
    for (HandCollider* c : colliders->Colliders()) colliderObjects.emplace_back(&c->sceneObject());

    // Capturing starts after Build(), so the empty log at the end speaks only of the teardown and
    // what follows it.
    Engine::LogCapture log;
    switch (row.part) {
    // Removes the component alone; the hand object, its bones and the driver stay and keep
    // stepping.
    case HandPart::HandColliders: Engine::Object::Destroy(colliders); break;
    case HandPart::EveryColliderObject:
        // Goes through the handles and not through Colliders(), so the loop does not depend on a
        // list that changes as its objects go.
        for (const auto& o : colliderObjects) Engine::Object::Destroy(o.Get());
        break;
    // Entry 0 is the finger that rests on the button, so this row also ends a touch by removing
    // the collider that made it.
    case HandPart::OneFingerColliderObject: Engine::Object::Destroy(colliderObjects[0].Get()); break;
    case HandPart::Driver: Engine::Object::Destroy(driver); break;
    case HandPart::TouchHandler: Engine::Object::Destroy(touch); break;
    }
    // Destroy() takes effect at the end of the frame, so the first of these steps removes the part
    // and the others run without it.
    Steps(3);
    // Only 2 cm up, so the ball stays within reach for the grab below: its centre is then 0.07
    // from the palm. The palm box, with its top now at 0.04, still stays clear of the ball's
    // underside at 0.05.
    MoveHand({0.0f, 0.02f, 0.0f});

    switch (row.part) {
    case HandPart::HandColliders:
        for (const auto& o : colliderObjects) EXPECT_TRUE(o.IsNull()) << "the hand's colliders go with it";
        break;
    // The component outlives its collider objects, so it must still answer, with an empty list.
    case HandPart::EveryColliderObject: EXPECT_TRUE(colliders->Colliders().empty()); break;
    case HandPart::OneFingerColliderObject:
        ASSERT_EQ(colliders->Colliders().size(), 2u) << "the list shrinks by the one destroyed";
        EXPECT_EQ(colliders->ColliderHandles().size(), 2u) << "and drops it at the next physics step";
        // The other finger is still posed after its bone.
        EXPECT_LT(Vector3::Distance(colliderObjects[1]->transform().position(), bones[1]->transform().position()), 0.01f);
        break;
    // The list belongs to HandColliders and not to the driver, so losing the driver leaves all
    // three entries.
    case HandPart::Driver: EXPECT_EQ(colliders->Colliders().size(), 3u); break;
    case HandPart::TouchHandler:
        EXPECT_FALSE(button->IsTouched()) << "a handler that is gone touches nothing";
        EXPECT_TRUE(button->TouchedBy().empty());
        EXPECT_EQ(colliders->Colliders().size(), 3u);
        break;
    }

    // The grab handler works on with what is left of the hand.
    Press();
    // Expected in each row, because handler, triggers and ball are none of the parts destroyed
    // here.
    EXPECT_EQ(handler->Grabbed(), ball);
    Steps(3);
    Lift();
    EXPECT_FALSE(ball->IsGrabbed());
    Steps(20); // the hand's collisions with the ball come back
    EXPECT_TRUE(log.Entries().empty()) << Describe(log.Entries());
}

// Five parts under two drivers give ten tests. The lambda joins both into a unique name, for
// example Driver_OneBody.
INSTANTIATE_TEST_SUITE_P(
    Parts, HandTeardown,
    ::testing::Values(HandRow{"HandColliders", HandPart::HandColliders, Driver::Fake},
                      HandRow{"HandColliders", HandPart::HandColliders, Driver::OneBody},
                      HandRow{"EveryColliderObject", HandPart::EveryColliderObject, Driver::Fake},
                      HandRow{"EveryColliderObject", HandPart::EveryColliderObject, Driver::OneBody},
                      HandRow{"OneFingerColliderObject", HandPart::OneFingerColliderObject, Driver::Fake},
                      HandRow{"OneFingerColliderObject", HandPart::OneFingerColliderObject, Driver::OneBody},
                      HandRow{"Driver", HandPart::Driver, Driver::Fake},
                      HandRow{"Driver", HandPart::Driver, Driver::OneBody},
                      HandRow{"TouchHandler", HandPart::TouchHandler, Driver::Fake},
                      HandRow{"TouchHandler", HandPart::TouchHandler, Driver::OneBody}),
    [](const auto& info) { return std::string(info.param.name) + "_" + DriverName(info.param.driver); });

// --- a grab handler with its triggers, holding the ball through the palm trigger ----------------------

// GrabOffsetTransform: the object of the palm trigger, whose transform the held ball follows.
enum class GripPart { PalmTrigger, FingerTriggerObject, GrabHandler, HandColliders, GrabOffsetTransform, PalmCentre };

// The part to destroy during a grab, and whether that grab depends on it.
struct GripRow {
    const char* name;
    GripPart part;
    bool grabGoesOn; // the ball stays held and follows the hand
};
void PrintTo(const GripRow& row, std::ostream* os) { *os << row.name; }

class GrabHandlerTeardown : public CompositeTeardownTest, public ::testing::WithParamInterface<GripRow> {};

// Destroys a part while the ball is held, moves the hand away and checks that the ball followed or
// stayed. The second half depends on whether the handler survived: a living one must release, grab
// again and take forced grabs, while the triggers of a destroyed one must step on alone.
TEST_P(GrabHandlerTeardown, TheGrabEndsOrGoesOnAndTheHandlerWalksOnlyWhatIsLeft) {
    const GripRow& row = GetParam();
    Build(Driver::Fake);
    Hold();
    int stops = 0;
    // Counted on the ball and not on the handler, because the handler itself is destroyed in one
    // row. Subscribing after Hold() leaves the count at 0 while the grab goes on.
    ball->SubscribeStopGrabEvent(
        Verrin::Interaction::Interactables::GrabEventHandler::FromLambda(this, [&](auto&, auto&) { ++stops; }));
    // Taken before the destroy; later it decides which half of the checks applies.
    const Engine::Handle<UserGrabHandler> handle(handler);

    Engine::LogCapture log;
    switch (row.part) {
    // Only the trigger component goes here and its transform stays. The GrabOffsetTransform row
    // removes the whole object, transform included.
    case GripPart::PalmTrigger: Engine::Object::Destroy(palmTrigger); break;
    case GripPart::FingerTriggerObject: Engine::Object::Destroy(&fingerTrigger->sceneObject()); break;
    case GripPart::GrabHandler: Engine::Object::Destroy(handler); break;
    case GripPart::HandColliders: Engine::Object::Destroy(colliders); break;
    case GripPart::GrabOffsetTransform: Engine::Object::Destroy(&palmTrigger->sceneObject()); break;
    case GripPart::PalmCentre: Engine::Object::Destroy(palmCentre); break;
    }
    Steps(2);
    const Vector3 to{0.0f, 0.3f, 0.0f};
    MoveHand(to);

    if (row.grabGoesOn) {
        EXPECT_EQ(handler->Grabbed(), ball);
        EXPECT_EQ(stops, 0);
        // The ball started 0.09 above the palm, so with the hand at 0.3 it should be near 0.39,
        // give or take 3 cm.
        EXPECT_LT(DistanceToBallFrom(&ball->sceneObject(), to + Vector3{0.0f, 0.09f, 0.0f}), 0.03f)
            << "the ball keeps its offset from the moving hand";
    } else {
        EXPECT_FALSE(ball->IsGrabbed());
        EXPECT_EQ(stops, 1) << "the grab ends once";
        // A ball left at 0.09 is 0.21 from the hand at 0.3, just past the limit; a carried one
        // would be only about 0.09 away.
        EXPECT_GT(DistanceToBallFrom(&ball->sceneObject(), to), 0.2f) << "nothing carries the ball along";
    }

    // What is left of the handler answers and walks only the triggers still there.
    if (UserGrabHandler* h = handle.Get()) {
        // Where the grab ended, the palm trigger is gone too. The finger trigger that is left is
        // far from the ball, so no candidate is expected.
        EXPECT_EQ(h->HasGrabCandidate(), row.grabGoesOn) << "the ball is in reach where it was carried";
        Lift();
        EXPECT_FALSE(ball->IsGrabbed());
        EXPECT_FALSE(h->HasGrabInput());
        Steps(20);
        Press(); // through the triggers left, and the retry after it
        Steps(5);
        // With the palm trigger still there the second press grabs the ball again; with only the
        // finger trigger left it finds nothing.
        EXPECT_EQ(h->IsGrabbing(), row.grabGoesOn);
        h->ForceStartGrab(); // the best of the triggers left
        // Names the ball outright, so it has to work even in the rows with no trigger near it.
        // From here on all rows with a living handler hold the ball.
        h->ForceStartGrab(*ball); // through the palm trigger, or without one
        EXPECT_EQ(h->Grabbed(), ball);
        Steps(3);
        Lift();
        // A forced grab is expected to outlast Lift(): this call must still return true with the
        // button up.
        EXPECT_TRUE(h->ForceStopGrab());
        EXPECT_FALSE(ball->IsGrabbed());
    } else {
        // The triggers step on without their handler: nobody is left to veto for.
        MoveHand(Vector3::zero());
        // The dropped ball never left its place, so bringing the hand back to the origin puts it
        // within the palm trigger again.
        EXPECT_TRUE(palmTrigger->HasAnyCandidates());
        Press();
        Steps(5);
        EXPECT_FALSE(ball->IsGrabbed()) << "a handler that is gone grabs nothing";
    }
    Steps(20);
    EXPECT_TRUE(log.Entries().empty()) << Describe(log.Entries());
}

// The grab goes on without the finger trigger, the hand colliders or the palm centre. It ends
// without the handler, the palm trigger that took the ball, or that trigger's object.
INSTANTIATE_TEST_SUITE_P(Parts, GrabHandlerTeardown,
                         ::testing::Values(GripRow{"PalmTrigger", GripPart::PalmTrigger, false},
                                           GripRow{"FingerTriggerObject", GripPart::FingerTriggerObject, true},
                                           GripRow{"GrabHandler", GripPart::GrabHandler, false},
                                           GripRow{"HandColliders", GripPart::HandColliders, true},
                                           GripRow{"GrabOffsetTransform", GripPart::GrabOffsetTransform, false},
                                           GripRow{"PalmCentre", GripPart::PalmCentre, true}),
                         RowName<GripRow>);

// --- a grabbed object, while held ---------------------------------------------------------------------

enum class HeldPart { Grabbable, SceneObject, Body, Collider, SceneObjectWhileCollisionsComeBack };

// The part of the ball to destroy, and whether the hand still counts as holding it afterwards.
struct HeldRow {
    const char* name;
    HeldPart part;
    bool stillHeld;
};
void PrintTo(const HeldRow& row, std::ostream* os) { *os << row.name; }

class HeldObjectTeardown : public CompositeTeardownTest, public ::testing::WithParamInterface<HeldRow> {};

// The reverse of the previous suite: the hand stays whole and the ball loses a part. The stop
// event must come once in each row, either at the destroy or at the later Lift().
TEST_P(HeldObjectTeardown, TheHandLetsGoOfWhatIsGoneAndHoldsWhatIsLeft) {
    const HeldRow& row = GetParam();
    Build(Driver::Fake);
    Hold();
    // Fetched while the Grabbable still exists. In rows that destroy the object, the pointer is
    // not followed again after the switch.
    Engine::SceneObject* ballObject = &ball->sceneObject();
    int stops = 0;
    // Counted on the handler this time, because the ball may be the part that goes.
    handler->StopGrabEvent.Add(
        Verrin::Interaction::Handlers::GrabEventHandler::FromLambda(this, [&](auto&, auto&) { ++stops; }));

    Engine::LogCapture log;
    switch (row.part) {
    case HeldPart::Grabbable: Engine::Object::Destroy(ball); break;
    case HeldPart::SceneObject: Engine::Object::Destroy(ballObject); break;
    // The Grabbable survives, so the grab stays on although there is no body left to carry.
    case HeldPart::Body: Engine::Object::Destroy(body); break;
    case HeldPart::Collider: Engine::Object::Destroy(ballObject->GetComponent<Engine::Collider>()); break;
    case HeldPart::SceneObjectWhileCollisionsComeBack:
        // The grab ends here, before the destroy, so the count is already 1 and destroying the
        // object must not raise it again.
        Lift();
        EXPECT_EQ(stops, 1);
        Steps(3); // the hand's collisions with it are still off
        Engine::Object::Destroy(ballObject);
        break;
    }
    Steps(2);
    MoveHand({0.0f, 0.3f, 0.0f});

    EXPECT_EQ(handler->IsGrabbing(), row.stillHeld);
    // stillHeld converts to 1 or 0: a grab that goes on expects 1 - 1 = 0 stops so far, an ended
    // one 1 - 0 = 1.
    EXPECT_EQ(stops, 1 - static_cast<int>(row.stillHeld)) << "a grab of something gone ends once";
    EXPECT_EQ(handler->GrabbedGameObject(), row.stillHeld ? ballObject : nullptr);
    // Left behind by a hand that could not carry it, or without a collider to be found by: no candidate.
    EXPECT_FALSE(handler->HasGrabCandidate());

    Lift();
    EXPECT_FALSE(handler->IsGrabbing());
    // Rows still held reach 1 through this Lift(); the others were at 1 before and must not count
    // the release again.
    EXPECT_EQ(stops, 1);
    Steps(20); // the collisions come back with what is left
    // A ball without a body still has its Grabbable and its collider, so a hand coming back over
    // it could grab it again; the check below would not fit that row.
    if (row.part != HeldPart::Body) {
        // Back over the ball's place: what is left of it (a body without a grabbable, an object without a
        // collider, nothing) is nothing to grab.
        MoveHand(Vector3::zero());
        Press();
        Steps(5);
        EXPECT_FALSE(handler->IsGrabbing());
        Lift();
    }
    Steps(5);
    EXPECT_TRUE(log.Entries().empty()) << Describe(log.Entries());
}

// What decides is the Grabbable: losing only the body or the collider keeps the grab, while losing
// the Grabbable or the whole object ends it.
INSTANTIATE_TEST_SUITE_P(Parts, HeldObjectTeardown,
                         ::testing::Values(HeldRow{"Grabbable", HeldPart::Grabbable, false},
                                           HeldRow{"SceneObject", HeldPart::SceneObject, false},
                                           HeldRow{"Body", HeldPart::Body, true},
                                           HeldRow{"Collider", HeldPart::Collider, true},
                                           HeldRow{"SceneObjectWhileCollisionsComeBack",
                                                   HeldPart::SceneObjectWhileCollisionsComeBack, false}),
                         RowName<HeldRow>);

// --- a grab processor's target: a kinematic-tracked ball held by the hand ------------------------------

enum class TargetPart { Processor, Grabbable, Handler };

// No expected outcome is stored here, because the checks differ by part and sit in the test's
// second switch.
struct TargetRow {
    const char* name;
    TargetPart part;
};
void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.name; }

class ProcessorTargetTeardown : public CompositeTeardownTest, public ::testing::WithParamInterface<TargetRow> {};

// Breaks the chain of handler, ball and processor at one link and checks that the body then stays
// put, whether or not the hand still counts as holding the ball.
TEST_P(ProcessorTargetTeardown, TheProcessorStopsMovingWhatIsNoLongerHeldOrThere) {
    const TargetRow& row = GetParam();
    // Asks for the kinematic processor, which turns the body kinematic for the length of the grab.
    // That makes the hand-back of the body visible in isKinematic().
    Build(Driver::Fake, true);
    Hold();
    ASSERT_TRUE(processor->IsGrabbing());
    ASSERT_TRUE(body->isKinematic()) << "the processor carries the ball";
    const Engine::Handle<BaseGrabProcessor<>> processorHandle(processor);

    Engine::LogCapture log;
    switch (row.part) {
    case TargetPart::Processor: Engine::Object::Destroy(processor); break;
    case TargetPart::Grabbable: Engine::Object::Destroy(ball); break;
    case TargetPart::Handler: Engine::Object::Destroy(handler); break;
    }
    Steps(2);
    // Read after the destroy has taken effect and before the hand moves, so any difference later
    // comes from something still carrying the body.
    const Vector3 ballAt = body->position();
    MoveHand({0.0f, 0.3f, 0.0f});

    switch (row.part) {
    case TargetPart::Processor:
        EXPECT_TRUE(processorHandle.IsNull());
        // The grab is kept between handler and Grabbable, so it outlasts the processor and ends
        // normally at Lift().
        EXPECT_EQ(handler->Grabbed(), ball) << "the hand holds on; nothing moves the ball";
        EXPECT_LT(Vector3::Distance(body->position(), ballAt), 0.01f);
        Lift();
        EXPECT_FALSE(ball->IsGrabbed());
        break;
    case TargetPart::Grabbable:
        // The processor outlives its target and must report null, not a pointer to the destroyed
        // Grabbable.
        EXPECT_EQ(processor->Grabbable(), nullptr);
        EXPECT_FALSE(processor->IsGrabbing());
        EXPECT_FALSE(handler->IsGrabbing());
        EXPECT_FALSE(body->isKinematic()) << "the grab's end gave the body back";
        EXPECT_LT(Vector3::Distance(body->position(), ballAt), 0.01f);
        break;
    case TargetPart::Handler:
        EXPECT_FALSE(processor->IsGrabbing());
        EXPECT_FALSE(ball->IsGrabbed());
        // The ball must forget its holder as well as end the grab, or it would keep a pointer to a
        // destroyed handler.
        EXPECT_EQ(ball->GrabbedBy(), nullptr);
        EXPECT_FALSE(body->isKinematic()) << "the grab's end gave the body back";
        EXPECT_LT(Vector3::Distance(body->position(), ballAt), 0.01f);
        break;
    }
    Steps(5);
    EXPECT_TRUE(log.Entries().empty()) << Describe(log.Entries());
}

INSTANTIATE_TEST_SUITE_P(Parts, ProcessorTargetTeardown,
                         ::testing::Values(TargetRow{"Processor", TargetPart::Processor},
                                           TargetRow{"Grabbable", TargetPart::Grabbable},
                                           TargetRow{"Handler", TargetPart::Handler}),
                         RowName<TargetRow>);

} // namespace
