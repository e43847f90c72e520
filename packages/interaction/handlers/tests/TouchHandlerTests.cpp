// Touches from real contacts: finger colliders with bodies of their own push against touchable bodies
// in a stepped frame loop and hand their contacts to the touch handler, as a hand's colliders do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/interaction/contracts/AttributesHandler.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/interaction/handlers/testing/FakeTouchable.h"

namespace Verrin::Interaction::Handlers {
namespace {

using Engine::Vector3;
using Tests::FakeTouchable;

// Hands a finger's contacts to the touch handler.
struct Finger final : Engine::SceneComponent {
    // Must be set before the first step, since both callbacks use it unchecked.
    TouchHandler* handler = nullptr;
    void OnCollisionEnter(const Engine::Collision& c) override { handler->ReportCollisionEnter(&c); }
    void OnCollisionExit(const Engine::Collision& c) override { handler->ReportCollisionExit(&c); }
};

// Gives each test an empty scene with one hand and one touch handler. Bodies and fingers are added
// by the tests; the touch events gather in one list, so a test can check their order as well as
// their number.
class TouchHandlerTests : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene and physics state are global, so whatever an earlier test left is cleared before
        // the hand is created. The manual clock keeps real time out of the steps.
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneObject* hand = Engine::SceneObject::Create("hand");
        handler = hand->AddComponent<TouchHandler>();
        handler->StartTouchEvent.Add(TouchHandler::TouchEventHandler::FromLambda(
            this, [this](TouchHandler&, Interactables::ITouchable&, Engine::SceneObject* o) {
                events.push_back("start:" + o->name());
            }));
        handler->StopTouchEvent.Add(TouchHandler::TouchEventHandler::FromLambda(
            this, [this](TouchHandler&, Interactables::ITouchable&, Engine::SceneObject* o) {
                events.push_back("stop:" + o->name());
            }));
        // Subscribed after the public handlers, yet expected first in the list: the order must
        // come from the touch handler raising its internal event first, not from the order of
        // subscription here.
        handler->SubscribeStartTouchEvent(Handlers::TouchEventHandler::FromLambda(
            this, [this](ITouchHandler&, Interactables::ITouchable&) { events.push_back("internal start"); }));
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    static void Steps(int n) {
        // Each frame advances by one fixed step length, so physics gets the time for a step in
        // every frame.
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    // A heavy, weightless body at the origin whose collider sits on a child object.
    FakeTouchable* BodyWithChildCollider(const std::string& name) {
        Engine::SceneObject* body = Engine::SceneObject::Create(name);
        auto* rb = body->AddComponent<Engine::RigidBody>();
        rb->SetUseGravity(false);
        // 1000 against the finger's 0.1: the push of a finger hardly moves the body, so the
        // contact stays where the test put it.
        rb->SetMass(1000.0f);
        // The collider and the touchable are on different objects, so a contact names the child's
        // collider and the touchable has to be found on the body above it.
        Engine::SceneObject* child = Engine::SceneObject::Create(name + " child", &body->transform());
        child->AddComponent<Engine::BoxCollider>()->SetSize({1, 1, 1});
        return body->AddComponent<FakeTouchable>();
    }
    // A weightless finger ball resting against the cube's +x face.
    Engine::SceneObject* FingerAt(const std::string& name, Vector3 position) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name);
        o->transform().SetPosition(position);
        // The unit cube's face lies at x = 0.5. A ball centred at x = 0.58 with radius 0.1 reaches
        // down to x = 0.48, so it overlaps the cube by 0.02 from the start and needs no push to
        // make contact.
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        auto* rb = o->AddComponent<Engine::RigidBody>();
        rb->SetUseGravity(false);
        rb->SetMass(0.1f);
        o->AddComponent<Finger>()->handler = handler;
        return o;
    }
    static void Away(Engine::SceneObject* finger) {
        // Moves the body far out of reach at once. The exit is reported by a later step, so the
        // tests step before they check the result.
        finger->GetComponent<Engine::RigidBody>()->SetPosition({50, 50, 50});
    }

    TouchHandler* handler = nullptr;
    std::vector<std::string> events;
};

TEST_F(TouchHandlerTests, TwoFingersGiveOneTouchAndEitherExitEndsIt) {
    FakeTouchable* cube = BodyWithChildCollider("cube");
    // Centres at y = 0.2 and y = -0.2 with radius 0.1 leave a gap of 0.2 between the balls: both
    // touch the same face but not each other.
    Engine::SceneObject* a = FingerAt("a", {0.58f, 0.2f, 0});
    Engine::SceneObject* b = FingerAt("b", {0.58f, -0.2f, 0});
    Steps(2);
    EXPECT_EQ(cube->starts, 1) << "found on the body from a contact with its child collider";
    // Two contacts give just one pair of events; the second finger's enter finds the cube already
    // touched.
    EXPECT_EQ(events, (std::vector<std::string>{"internal start", "start:cube"}));
    ASSERT_EQ(handler->Touched().size(), 1u);
    EXPECT_TRUE(handler->IsTouching());
    Away(a);
    Steps(2);
    EXPECT_EQ(cube->stops, 1) << "one finger leaving ends the touch although the other still touches";
    EXPECT_TRUE(handler->Touched().empty());
    // The touch is already over, so this second exit must change neither counter.
    Away(b);
    Steps(2);
    EXPECT_EQ(cube->stops, 1);
    EXPECT_EQ(cube->starts, 1);
}

// The body here is an articulation body instead of a rigid body: the contact is with the panel's
// collider, while the body and the touchable both sit on the door.
TEST_F(TouchHandlerTests, TouchableOnAnArticulatedBodyIsFoundFromItsChildCollider) {
    Engine::SceneObject* door = Engine::SceneObject::Create("door");
    door->AddComponent<Engine::ArticulationBody>()->SetImmovable(true);
    Engine::SceneObject* panel = Engine::SceneObject::Create("panel", &door->transform());
    panel->AddComponent<Engine::BoxCollider>()->SetSize({1, 1, 1});
    auto* touchable = door->AddComponent<FakeTouchable>();
    FingerAt("a", {0.58f, 0, 0});
    Steps(2);
    EXPECT_EQ(touchable->starts, 1);
    EXPECT_EQ(events.back(), "start:door");
}

TEST_F(TouchHandlerTests, DisabledAtContactIsNeverTouchedButDisabledDuringTouchIsReleased) {
    FakeTouchable* cube = BodyWithChildCollider("cube");
    cube->enabled = false;
    Engine::SceneObject* a = FingerAt("a", {0.58f, 0, 0});
    Steps(2);
    // The finger is already in contact, so switching the cube on brings no new enter; a touch can
    // only start from an enter that meets an enabled touchable.
    cube->enabled = true;
    Steps(2);
    EXPECT_EQ(cube->starts, 0) << "enabling during the contact starts nothing";
    Away(a);
    Steps(2);
    EXPECT_EQ(cube->stops, 0);

    // A second finger supplies the fresh enter that the first one could not give, now with the
    // cube enabled.
    Engine::SceneObject* b = FingerAt("b", {0.58f, 0, 0});
    Steps(2);
    EXPECT_EQ(cube->starts, 1);
    // The enabled flag is checked for starting only. Were it checked on the exit too, the cube
    // would stay touched for good.
    cube->enabled = false;
    Away(b);
    Steps(2);
    EXPECT_EQ(cube->stops, 1);
    EXPECT_EQ(events.back(), "stop:cube");
}

// A destroyed collider ends its contacts without an exit: the touch must not outlive the touchable.
TEST_F(TouchHandlerTests, TouchableDestroyedDuringTouchLeavesTheTouchedList) {
    FakeTouchable* cube = BodyWithChildCollider("cube");
    Engine::SceneObject* a = FingerAt("a", {0.58f, 0, 0});
    Steps(2);
    ASSERT_EQ(handler->Touched().size(), 1u);
    // Takes the child and its collider along while the finger is still in contact, so no exit will
    // arrive to end the touch.
    Engine::Object::Destroy(&cube->sceneObject());
    Steps(2);
    EXPECT_TRUE(handler->Touched().empty());
    EXPECT_FALSE(handler->IsTouching());
    EXPECT_EQ(events.back(), "start:cube") << "no stop is raised for an object that is gone";

    // The old finger has to leave before the next cube appears in the same place; otherwise it
    // could start the touch that is meant to come from the new finger.
    Away(a);
    FakeTouchable* next = BodyWithChildCollider("next");
    FingerAt("b", {0.58f, 0, 0});
    Steps(2);
    EXPECT_EQ(next->starts, 1);
    ASSERT_EQ(handler->Touched().size(), 1u);
    // A leftover entry for the destroyed cube would show up here, as a second entry or in front of
    // the new one.
    EXPECT_EQ(handler->Touched().front(), next);
}

TEST_F(TouchHandlerTests, IgnoresMissingCollisionsAndObjectsWithoutTouchable) {
    handler->ReportCollisionEnter(nullptr);
    handler->ReportCollisionExit(nullptr);
    // Has a collider but no touchable: the finger's contact does reach the handler, which finds
    // nothing to touch.
    Engine::SceneObject* plain = Engine::SceneObject::Create("plain");
    plain->AddComponent<Engine::BoxCollider>()->SetSize({1, 1, 1});
    FingerAt("a", {0.58f, 0, 0});
    Steps(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(handler->IsTouching());
}

TEST_F(TouchHandlerTests, RaisesUpdateEventsEachFrameAndStepThroughBothSides) {
    int update = 0, fixed = 0, internalUpdate = 0;
    handler->UpdateEvent.Add(TouchHandler::TouchHandlerEventHandler::FromLambda(&update, [&](TouchHandler&) { ++update; }));
    handler->FixedUpdateEvent.Add(TouchHandler::TouchHandlerEventHandler::FromLambda(&fixed, [&](TouchHandler&) { ++fixed; }));
    handler->SubscribeUpdateEvent(
        Handlers::TouchHandlerEventHandler::FromLambda(&internalUpdate, [&](ITouchHandler&) { ++internalUpdate; }));
    Steps(3);
    EXPECT_EQ(update, 3);
    EXPECT_EQ(internalUpdate, 3);
    // Only a lower bound, as a frame may run more than one fixed step, whereas the update events
    // come exactly once per frame.
    EXPECT_GE(fixed, 3);
}

} // namespace
} // namespace Verrin::Interaction::Handlers
