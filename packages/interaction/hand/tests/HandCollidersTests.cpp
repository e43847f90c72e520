// A hand of two finger bones and two palm colliders over real simulated bodies in a stepped frame loop.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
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
#include "packages/common/physics/CombinedCollisions.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "packages/interaction/hand/HandBodyDrive.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/hand/HandCollidersHaptics.h"
#include "packages/interaction/hand/HandFakePhysics.h"
#include "packages/interaction/hand/HandPhysics.h"
#include "packages/interaction/hand/ReportHandCollisions.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/interaction/handlers/testing/FakeTouchable.h"

namespace Verrin::Interaction::Hand {
namespace {

using Engine::Vector3;

// Builds a hand on demand: a test calls MakeHand, steps the frame loop and reads what the two
// event lists gathered. The raw pointers belong to the latest MakeHand call, so a test that resets
// the scene must call it again before using them.
class HandFixture : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so nothing left behind by earlier code shows up
    // in the scene. The haptics test also calls this by hand between its cases.
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    }
    void TearDown() override {
        // The container was bound to scene objects, so it is released before the scene is reset. A
        // second call finds it already empty, which is harmless.
        container.reset();
        Engine::Application::Reset();
        Engine::Physics::Reset();
    }
    // Advances by one fixed time step per frame, so that n also counts physics steps; the stay
    // test relies on this.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    }

    // Fingers at x = 0.5 and 0.7 along the hand, a palm and a second palm collider at the origin.
    // withDriver: fake physics gives each collider a body, so the hand pushes and touches.
    // emptySlots: bones the hand lacks, listed as empty before the fingers.
    void MakeHand(Input::InputSource source, bool fakePhysics = true, int emptySlots = 0) {
        // The hand is a child of the anchor, so tests move the anchor to stand for the tracked
        // hand.
        anchor = Engine::SceneObject::Create("anchor");
        handObject = Engine::SceneObject::Create("hand", &anchor->transform());
        // The touch handler sits on an object of its own, outside the hand, so that a test can
        // destroy it alone.
        touchHandler = Engine::SceneObject::Create("touch")->AddComponent<Handlers::TouchHandler>();
        // The null entries take up the first slots. They also shift the names: with none the bones
        // are bone0 and bone1, with five they are bone5 and bone6.
        std::vector<Engine::Collider*> fingers(static_cast<std::size_t>(emptySlots), nullptr);
        for (float x : {0.5f, 0.7f}) {
            Engine::SceneObject* bone = Engine::SceneObject::Create("bone" + std::to_string(fingers.size()),
                                                                    &handObject->transform());
            bone->transform().SetLocalPosition({x, 0, 0});
            // Named before the push, so a finger has the same number as its bone. It has no offset
            // of its own, which puts the collider's centre on the bone.
            Engine::SceneObject* c = Engine::SceneObject::Create("finger" + std::to_string(fingers.size()),
                                                                 &bone->transform());
            auto* sphere = c->AddComponent<Engine::SphereCollider>();
            sphere->SetRadius(0.05f);
            fingers.push_back(sphere);
        }
        Engine::SceneObject* palm = Engine::SceneObject::Create("palm", &handObject->transform());
        auto* palmBox = palm->AddComponent<Engine::BoxCollider>();
        palmBox->SetSize({0.1f, 0.1f, 0.1f});
        extraPalm = Engine::SceneObject::Create("palm2", &palm->transform());
        auto* extraBox = extraPalm->AddComponent<Engine::BoxCollider>();
        extraBox->SetSize({0.05f, 0.05f, 0.05f});

        // The hand component wakes with its data already set, as the editor gives it.
        handObject->SetActive(false);
        colliders = handObject->AddComponent<HandColliders>();
        colliders->SetFingerColliders(fingers);
        // The first palm collider is the one that joins the hand's list; the set-up test checks
        // that the second stays under the palm.
        colliders->SetPalmColliders({palmBox, extraBox});
        // The hand's container gives the hand's source and touch handler.
        container = Engine::DI::DiContainer::Create();
        container->Bind<Input::InputSource>().FromInstance(source);
        container->Bind<Handlers::TouchHandler>().FromInstance(touchHandler);
        // Injection comes before SetActive(true), so the component already has its source and
        // touch handler when it wakes.
        container->Inject(*colliders);
        if (fakePhysics) handObject->AddComponent<HandFakePhysics>();
        handObject->SetActive(true);
        // Records the name of the object that was hit, not the name of the hand's own collider.
        colliders->HandCollisionEnterEvent.Add(HandColliders::HandCollisionEnterEventHandler::FromLambda(
            this, [this](HandColliders&, const Engine::Collision& c) { enters.push_back(c.collider()->sceneObject().name()); }));
        colliders->HandCollisionStayEvent.Add(HandColliders::HandCollisionStayEventHandler::FromLambda(
            this, [this](HandColliders&, const Common::CombinedCollisions& c) { stays.push_back(c.Count()); }));
    }

    Engine::SceneObject* anchor = nullptr;
    Engine::SceneObject* handObject = nullptr;
    Engine::SceneObject* extraPalm = nullptr;
    HandColliders* colliders = nullptr;
    Handlers::TouchHandler* touchHandler = nullptr;
    // Kept after MakeHand so that a test can add bindings and inject further components, as the
    // haptics test does.
    std::shared_ptr<Engine::DI::DiContainer> container;
    std::vector<std::string> enters;
    // One entry per stay report, holding the number of contacts combined in it.
    std::vector<int> stays;
};

// A hand that lacks the first bones keeps each collider's bone type by its slot, and its palm.
TEST_F(HandFixture, EmptySlotsKeepTheBoneTypesOfTheCollidersAfterThemAndThePalm) {
    // Slots 0 to 4 are empty, so the fingers fall in slots 5 and 6, which are Index3 and Middle1.
    // Numbering just the colliders present would have given Thumb1 and Thumb2, as in the next
    // test.
    MakeHand(Input::InputSource::RightHand, false, 5);
    const auto& list = colliders->Colliders();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Type(), HandCollider::ColliderType::Index3);
    EXPECT_EQ(list[1]->Type(), HandCollider::ColliderType::Middle1);
    EXPECT_EQ(list[2]->Type(), HandCollider::ColliderType::Palm);
}

TEST_F(HandFixture, SetUpMovesCollidersIntoTheirOwnContainerWithTheSharedMaterial) {
    // No fake physics here: the test looks at the hierarchy right after set-up, without a single
    // step.
    MakeHand(Input::InputSource::LeftHand, false);
    ASSERT_NE(colliders->CollidersContainerParent(), nullptr);
    EXPECT_EQ(colliders->CollidersContainerParent()->sceneObject().name(), "LeftHand Colliders Parent");
    EXPECT_EQ(colliders->CollidersContainer()->sceneObject().name(), "Colliders");
    const auto& list = colliders->Colliders();
    // Two fingers and the first palm collider. The assertion stops the test here because the lines
    // below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Type(), HandCollider::ColliderType::Thumb1);
    EXPECT_EQ(list[1]->Type(), HandCollider::ColliderType::Thumb2);
    EXPECT_EQ(list[2]->Type(), HandCollider::ColliderType::Palm);
    for (HandCollider* c : list) {
        EXPECT_EQ(c->Collider()->transform().parent(), colliders->CollidersContainer());
        EXPECT_EQ(c->Collider()->sharedMaterial(), HandColliders::HighFrictionMaterial());
        EXPECT_EQ(c->ParentComponent(), colliders);
    }
    // The collider has left its bone for the container, so the bone must have been remembered from
    // before the move.
    EXPECT_EQ(list[0]->BoneTransform()->sceneObject().name(), "bone0");
    EXPECT_EQ(extraPalm->transform().parent()->sceneObject().name(), "palm") << "further palm colliders stay put";
    // The second palm collider gets a HandCollider too, although it is neither moved nor listed.
    EXPECT_NE(extraPalm->GetComponent<HandCollider>(), nullptr);
    Engine::PhysicMaterial* material = HandColliders::HighFrictionMaterial();
    EXPECT_EQ(material->name(), "Hand High Friction");
    EXPECT_FLOAT_EQ(material->dynamicFriction(), 1.0f);
    EXPECT_FLOAT_EQ(material->staticFriction(), 1.0f);
    EXPECT_FLOAT_EQ(material->bounciness(), 0.0f);
}

// Puts four kinds of object against the index-side finger in turn. Static and very heavy ones end
// up ignored by the whole hand, a trigger is neither reported nor ignored, and a light body is
// reported and passed on as a touch.
TEST_F(HandFixture, StaticHeavyAndTriggerContactsAreNotReportedLightBodiesAre) {
    MakeHand(Input::InputSource::RightHand);
    Steps(2);
    struct Case {
        const char* name;
        bool isStatic;
        float mass; // 0: no body
        bool trigger;
        bool reported;
        bool ignoredAfter;
    };
    const Case cases[] = {
        {"wall", true, 0.0f, false, false, true},
        {"boulder", false, 200000.0f, false, false, true},
        {"zone", false, 1.0f, true, false, false},
        {"ball", false, 1.0f, false, true, false},
    };
    for (const Case& c : cases) {
        enters.clear();
        Engine::SceneObject* o = Engine::SceneObject::Create(c.name);
        // The box reaches down to y = 0.09 - 0.05 = 0.04 and the finger's sphere up to 0.05, so
        // they overlap by 1 cm from the first step.
        o->transform().SetPosition({0.5f, 0.09f, 0});
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->SetSize({0.1f, 0.1f, 0.1f});
        // Trigger flag, static flag and mass are set before any step runs, so the first contact
        // already sees them.
        box->SetIsTrigger(c.trigger);
        o->SetStatic(c.isStatic);
        if (c.mass > 0) {
            auto* body = o->AddComponent<Engine::RigidBody>();
            body->SetMass(c.mass);
            body->SetUseGravity(false);
        }
        // It shares the object with the collider and the body, which is where the touch handler
        // looks for a touchable.
        auto* touchable = o->AddComponent<Handlers::Tests::FakeTouchable>();
        Steps(3);
        EXPECT_EQ(!enters.empty(), c.reported) << c.name;
        EXPECT_EQ(touchable->starts, c.reported ? 1 : 0) << c.name << ": touches reach the touch handler";
        // Checks the whole list, since the palm and the other finger must ignore the object even
        // though they are not near it.
        for (HandCollider* hc : colliders->Colliders())
            EXPECT_EQ(Engine::Physics::GetIgnoreCollision(hc->Collider(), box), c.ignoredAfter) << c.name;
        // The next object goes to the same place, so this one is removed at once and a step is run
        // before the following case.
        Engine::Object::DestroyImmediate(o);
        Steps(1);
    }
}

TEST_F(HandFixture, ContactsStillRaiseEventsAfterTheTouchHandlerIsGone) {
    MakeHand(Input::InputSource::RightHand);
    Steps(2);
    Engine::Object::Destroy(&touchHandler->sceneObject());
    // Gives the destruction a frame to take effect before the ball makes contact.
    Steps(1);
    Engine::SceneObject* ball = Engine::SceneObject::Create("ball");
    ball->transform().SetPosition({0.5f, 0.09f, 0});
    ball->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    auto* body = ball->AddComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    ball->AddComponent<Handlers::Tests::FakeTouchable>();
    Steps(3);
    // Comparing the whole list also proves that the contact was entered once and not again in the
    // later steps.
    EXPECT_EQ(enters, std::vector<std::string>{"ball"});
}

TEST_F(HandFixture, StayContactsAreReportedOncePerStepAndIgnoringSwitchesBothWays) {
    MakeHand(Input::InputSource::RightHand);
    Steps(2);
    Engine::SceneObject* ball = Engine::SceneObject::Create("ball");
    // The centres are 0.09 apart and the radii add up to 0.10, so the spheres overlap by 1 cm.
    ball->transform().SetPosition({0.5f, 0.09f, 0});
    auto* sphere = ball->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.05f);
    auto* body = ball->AddComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    // Heavy enough to stay in place against the hand over these steps, yet far below the 200000 of
    // the boulder that the hand ignores.
    body->SetMass(1000.0f);
    Steps(3);
    ASSERT_FALSE(stays.empty());
    // Counting from here leaves out the steps before the contact settled; two more steps must add
    // exactly two reports.
    const std::size_t before = stays.size();
    Steps(2);
    EXPECT_EQ(stays.size(), before + 2) << "one report per physics step";
    // Switched on and then off again, and checked on the whole list both times, since the palm and
    // the other finger must follow as well.
    colliders->SetIgnoreCollisionWith(sphere, true);
    for (HandCollider* hc : colliders->Colliders()) EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(hc->Collider(), sphere));
    colliders->SetIgnoreCollisionWith(sphere, false);
    for (HandCollider* hc : colliders->Colliders()) EXPECT_FALSE(Engine::Physics::GetIgnoreCollision(hc->Collider(), sphere));
}

TEST_F(HandFixture, DisablingDeactivatesCollidersAndEnablingBringsThemBack) {
    MakeHand(Input::InputSource::RightHand);
    colliders->SetIsEnabled(false);
    // Tests the colliders' own active flag, so switching off a parent object alone would not
    // satisfy it.
    for (HandCollider* hc : colliders->Colliders()) EXPECT_FALSE(hc->sceneObject().activeSelf());
    colliders->SetIsEnabled(true);
    for (HandCollider* hc : colliders->Colliders()) EXPECT_TRUE(hc->sceneObject().activeSelf());
    EXPECT_TRUE(colliders->IsEnabled());
}

// Calls the drive rule directly on a body at the origin, without stepping, so the velocity read
// back is what the rule itself set.
TEST_F(HandFixture, VelocityRuleSnapsFarBodiesAndLimitsSpeedAndChange) {
    struct Case {
        Vector3 target;
        Vector3 startVelocity;
        bool zeroOnSnap;
        Vector3 expectedVelocity;
        bool snaps;
    };
    // The wanted speed is distance over this step: 0.07 m in 0.02 s is 3.5 m/s, and 0.01 m is 0.5
    // m/s.
    const float dt = Engine::Time::fixedDeltaTime();
    // The jump distance lies between 7 and 10 cm. In the fourth case the wanted 3 m/s is a change
    // of 12 from -9, so the limit of 10 stops it at 1.
    const Case cases[] = {
        {{0.1f, 0, 0}, {1, 0, 0}, true, {0, 0, 0}, true},         // 10 cm: jumps, velocity cleared
        {{0.1f, 0, 0}, {1, 0, 0}, false, {1, 0, 0}, true},        // the one-body hand keeps its velocity
        {{0.07f, 0, 0}, {0, 0, 0}, true, {3, 0, 0}, false},       // 3.5 m/s wanted, limited to 3
        {{0.07f, 0, 0}, {-9, 0, 0}, true, {1, 0, 0}, false},      // at most 10 m/s of change a step
        {{0.01f, 0, 0}, {0, 0, 0}, true, {0.01f / dt, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* o = Engine::SceneObject::Create("body");
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.01f);
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetVelocity(c.startVelocity);
        DriveBodyTowards(*body, c.target, Engine::Quaternion::identity(), HandBodyDriveSettings{}, c.zeroOnSnap);
        // No step runs, so the body can stand at the target just when the rule placed it there.
        EXPECT_EQ(body->position() == c.target, c.snaps);
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 1e-4f);
        Engine::Object::DestroyImmediate(o);
    }
}

// From rest, a 90 degree error asks for a rate of 90 and is cut to a change of 10, while 5 degrees
// passes uncut. The zero case covers a target with no turn, which has no axis to turn about.
TEST_F(HandFixture, VelocityRuleTurnsTheShortWayByAtMostTheStepLimit) {
    struct Case {
        float degrees;
        float expectedY;
    };
    // The angle error in degrees is the wanted rate; 270 degrees wraps to -90.
    const Case cases[] = {{90.0f, 10.0f}, {270.0f, -10.0f}, {5.0f, 5.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        Engine::SceneObject* o = Engine::SceneObject::Create("body");
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.01f);
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        // Without this the body's own cap might cut the rate below the expected 10 and hide the
        // rule's limit.
        body->SetMaxAngularVelocity(HandBodyDriveSettings{}.maxAngularVelocity); // as the hand drivers set it
        DriveBodyTowards(*body, Vector3::zero(), Engine::Quaternion::Euler({0, c.degrees, 0}), HandBodyDriveSettings{},
                         true);
        EXPECT_NEAR(body->angularVelocity().y, c.expectedY, 1e-3f) << c.degrees;
        // The turn must stay about y, with nothing leaking into another axis.
        EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-3f);
        Engine::Object::DestroyImmediate(o);
    }
}

TEST_F(HandFixture, FakePhysicsBodiesFollowTheirBones) {
    MakeHand(Input::InputSource::RightHand);
    Steps(2);
    // A 2 cm move stays under the jump distance, so the bodies have to travel there by velocity.
    // At 0.02 s a step that asks for 1 m/s, well inside the speed limit.
    anchor->transform().SetPosition({0, 0.02f, 0});
    Steps(5);
    for (HandCollider* hc : colliders->Colliders()) {
        // Where the collider would sit if it were still attached to its bone, worked out from the
        // remembered local pose.
        const Vector3 target = hc->BoneTransform()->TransformPoint(hc->LocalTransform().localPosition());
        EXPECT_LT(Vector3::Distance(hc->Collider()->transform().position(), target), 0.005f);
    }
}

TEST_F(HandFixture, OneBodyHandIsMirroredForTheLeftHandAndReportsThroughItsBody) {
    MakeHand(Input::InputSource::LeftHand, false);
    // Added to a hand that is already awake; the step below lets its Start run and create the
    // body.
    auto* physics = handObject->AddComponent<HandPhysics>();
    Steps(1);
    Engine::Transform* parent = colliders->CollidersContainerParent();
    EXPECT_EQ(parent->localScale(), Vector3(-1, 1, 1));
    ASSERT_NE(physics->Rigidbody(), nullptr);
    // The body belongs on the container's parent and not on the visible hand, because the
    // colliders beneath it must move with it.
    EXPECT_EQ(&physics->Rigidbody()->sceneObject(), &parent->sceneObject());
    auto* report = parent->sceneObject().GetComponent<ReportHandCollisions>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->Initialized());
    anchor->transform().SetPosition({0, 0, 1});
    Steps(2);
    // At the limit of 3 m/s two steps would cover just 0.12 m of the 1 m, so ending within 0.08 m
    // takes a jump.
    EXPECT_LT(Vector3::Distance(physics->Rigidbody()->position(), {0, 0, 1}), 0.08f) << "the body snaps to the anchor";
}

// One finger collider's object may be destroyed while the hand steps on: the drivers skip it and go on
// posing the rest.
TEST_F(HandFixture, PhysicsDriversOutliveTheirHandColliders) {
    // Runs the same story with both drivers, since they hold the colliders in different ways: one
    // body per collider, or one for the hand.
    for (bool fake : {true, false}) {
        SCOPED_TRACE(fake ? "fake physics" : "one body");
        MakeHand(Input::InputSource::LeftHand, fake);
        HandPhysics* physics = fake ? nullptr : handObject->AddComponent<HandPhysics>();
        Steps(2);
        ASSERT_GE(colliders->Colliders().size(), 2u);
        // Handles, not pointers: after the destruction the first one must read as null, and the
        // second must still lead to its collider.
        const Engine::Handle<HandCollider> gone = colliders->Colliders()[0];
        const Engine::Handle<HandCollider> kept = colliders->Colliders()[1];
        Engine::Object::Destroy(&gone->sceneObject());
        Steps(3);
        EXPECT_EQ(gone.Get(), nullptr);
        anchor->transform().SetPosition({0, 0.02f, 0});
        Steps(5);
        ASSERT_NE(kept.Get(), nullptr);
        // Fake physics is judged by the surviving collider against its bone, the one-body hand by
        // its body against the anchor.
        if (fake) {
            const Vector3 target = kept->BoneTransform()->TransformPoint(kept->LocalTransform().localPosition());
            EXPECT_LT(Vector3::Distance(kept->Collider()->transform().position(), target), 0.005f);
        } else {
            EXPECT_LT(Vector3::Distance(physics->Rigidbody()->position(), {0, 0.02f, 0}), 0.08f);
        }
        // The next pass builds another hand, so the old one and its recorded contacts are cleared
        // away first.
        Engine::Application::Reset();
        Engine::Physics::Reset();
        enters.clear();
        stays.clear();
    }
}

// The colliders' component may be removed before its drivers; they must stop reading it.
TEST_F(HandFixture, PhysicsDriversOutliveTheCollidersComponent) {
    for (bool fake : {true, false}) {
        SCOPED_TRACE(fake ? "fake physics" : "one body");
        MakeHand(Input::InputSource::LeftHand, fake);
        // Once the colliders' component is gone, this driver's FixedUpdate returns before it
        // steers or poses anything.
        if (!fake) handObject->AddComponent<HandPhysics>();
        Steps(2);
        // Removes the component alone and leaves the hand's object with its driver. The fixture's
        // pointer must not be used again until the next MakeHand.
        Engine::Object::Destroy(colliders);
        Steps(3);
        anchor->transform().SetPosition({0, 0.02f, 0});
        // The test has no expectations of its own: it passes when these steps run through with the
        // anchor moved.
        Steps(3);
        Engine::Application::Reset();
        Engine::Physics::Reset();
        enters.clear();
        stays.clear();
    }
}

// Presses a ball against a finger and sorts the recorded pulses into enter and stay. The enter
// event is raised in all three cases; what differs is which pulses follow from it.
TEST_F(HandFixture, ContactHapticsFollowEnergyAndSkipIgnoredMaterialsAndWeakStays) {
    struct Case {
        bool ignoreMaterial;
        float stayValue;
        bool expectEnter;
        bool expectStay;
    };
    // A stay amplitude of 0.05 still gives pulses and 0.049 does not. An ignored material silences
    // both kinds, even with the strongest stay value.
    const Case cases[] = {{false, 0.05f, true, true}, {false, 0.049f, true, false}, {true, 1.0f, false, false}};
    for (const Case& c : cases) {
        // Each case needs a new scene and container, because the bindings differ; TearDown at the
        // end of the loop body matches this call.
        SetUp();
        enters.clear();
        stays.clear();
        MakeHand(Input::InputSource::RightHand);
        auto executor = std::make_shared<Input::Tests::ScriptedHapticsExecutor>();
        Engine::SceneObject* hapticsObject = Engine::SceneObject::Create("haptics");
        // Inactive until the ranges, curves and bindings are in place, so that the component does
        // not wake half set up.
        hapticsObject->SetActive(false);
        auto* haptics = hapticsObject->AddComponent<HandCollidersHaptics>();
        haptics->_collisionEnterRange = {0.0f, 10.0f};
        haptics->_collisionEnterCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        haptics->_enterHapticAmplitudeRange = {0.0f, 1.0f};
        // This length also marks the enter pulses when they are counted below, so it has to differ
        // from StayHapticDuration.
        haptics->_hapticDuration = 0.1f;
        haptics->_collisionStayRange = {0.0f, 1.0f};
        // A constant curve makes the stay amplitude independent of how hard the ball presses,
        // which lets the test hit the threshold exactly.
        haptics->_collisionStayCurve = Engine::AnimationCurve::Constant(0, 1, c.stayValue);
        haptics->_stayHapticAmplitudeRange = {0.0f, 1.0f};
        Engine::PhysicMaterial* rubber = Engine::PhysicMaterial::Create("rubber");
        container->Bind<Input::IHapticsExecutor>().FromInstance(executor);
        container->Bind<HandColliders>().FromInstance(colliders);
        // The set is bound just for the case that needs it, so the other cases also show that the
        // component works without one.
        if (c.ignoreMaterial)
            container->Bind<std::unordered_set<const Engine::PhysicMaterial*>>().FromInstance(
                std::unordered_set<const Engine::PhysicMaterial*>{rubber});
        container->Inject(*haptics);
        hapticsObject->SetActive(true);
        Steps(2);
        Engine::SceneObject* ball = Engine::SceneObject::Create("ball");
        // The gap to the finger is 0.14 - 0.05 - 0.05 = 0.04 m. At 1 m/s and 0.02 s a step the
        // ball arrives after about two steps, which leaves the rest for pressing.
        ball->transform().SetPosition({0.5f, 0.14f, 0});
        auto* sphere = ball->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        sphere->SetSharedMaterial(rubber);
        auto* body = ball->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        // Pressed against the index finger, step after step.
        for (int i = 0; i < 12; ++i) {
            // The contact slows the ball, so its speed is set afresh before each step to keep it
            // pressing.
            body->SetVelocity({0, -1, 0});
            Steps(1);
        }
        // Holds for the ignored material too: the hand still reports the contact, and just the
        // pulse is held back.
        ASSERT_FALSE(enters.empty());
        int enterCount = 0, stayCount = 0;
        for (const auto& e : executor->pulses) {
            EXPECT_EQ(e.source, Input::InputSource::RightHand);
            // An exact comparison works here because the length is the same 0.1f literal that was
            // set above.
            if (e.seconds == 0.1f) {
                ++enterCount;
                EXPECT_GT(e.amplitude, 0.0f);
                EXPECT_LE(e.amplitude, 1.0f);
            } else {
                EXPECT_FLOAT_EQ(e.seconds, HandCollidersHaptics::StayHapticDuration);
                // The amplitude range is 0 to 1, so the curve's value comes through unchanged.
                EXPECT_FLOAT_EQ(e.amplitude, c.stayValue);
                ++stayCount;
            }
        }
        EXPECT_EQ(enterCount > 0, c.expectEnter);
        if (!c.ignoreMaterial) {
            EXPECT_FALSE(stays.empty()) << "the ball rests against the hand";
        }
        EXPECT_EQ(stayCount > 0, c.expectStay);
        TearDown();
    }
}

} // namespace
} // namespace Verrin::Interaction::Hand
