#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/DontDisableInHandTrackingGrabbingComponent.h"
#include "game/hands/HandTrackingThrowVelocitySettingsModifier.h"
#include "game/hands/tests/HandTestScene.h"
#include "packages/interaction/attributes/AttachedAttribute.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace HandTrackingGrabbingTests {

namespace {

using namespace HandsTest;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Interaction::Interactables::Grabbable;

class HandTrackingGrabbingTest : public HandScene {
protected:
    void Track(HandTrackingLevel level = HandTrackingLevel::High) { handTracking->SetLevel(InputSource::LeftHand, level); }
    // Thumb and fingers 1 cm apart across the ball's centre: a pinch.
    void PinchAt(Vector3 centre, float gap = 0.01f) {
        handTracking->SetPads(InputSource::LeftHand, centre + Vector3{0.0f, gap * 0.5f, 0.0f},
                              centre - Vector3{0.0f, gap * 0.5f, 0.0f});
    }
    void OpenHand() {
        handTracking->SetPads(InputSource::LeftHand, {0.0f, 0.5f, 0.0f}, {0.0f, -0.5f, 0.0f});
    }
    Grabbable* Held() const { return handler->IsGrabbing() ? dynamic_cast<Grabbable*>(handler->Grabbed()) : nullptr; }
};

TEST_F(HandTrackingGrabbingTest, ATrackedHandGrabsWithAPinchAndWithAFist) {
    MakeHand();
    Grabbable* small = Ball("small", {0.3f, 0.0f, 0.0f});
    Grabbable* big = Ball("big", {0.0f, 0.12f, 0.0f});
    OpenHand();
    handTracking->SetLevel(InputSource::RightHand, HandTrackingLevel::High); // the other hand's change
    EXPECT_FALSE(tracking->IsActive());
    EXPECT_FALSE(handler->DisableInputListening());
    Track();
    EXPECT_TRUE(tracking->IsActive());
    EXPECT_TRUE(handler->DisableInputListening());
    Frames(3);

    // Pinching at the small ball: the finger trigger follows the pinch point and takes it.
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(4);
    ASSERT_EQ(Held(), small);
    EXPECT_EQ(handler->CurrentGrabTrigger(), finger);
    EXPECT_TRUE(tracking->IsPinchGrabbing());
    EXPECT_FALSE(finger->ShouldDisableHandCollisionOnGrab()); // pinched objects keep colliding with the hand
    EXPECT_EQ(handEntity.Get<IsGrabbingComponent>().Grabbed, EntityOf(&small->sceneObject()));

    // Between the range's ends the pinch holds; past its maximum it lets go.
    PinchAt({0.3f, 0.0f, 0.0f}, 0.02f);
    Frames(2);
    EXPECT_EQ(Held(), small);
    PinchAt({0.3f, 0.0f, 0.0f}, 0.04f);
    Frames(1);
    EXPECT_FALSE(handler->IsGrabbing());
    EXPECT_FALSE(tracking->IsPinchGrabbing());
    EXPECT_TRUE(finger->ShouldDisableHandCollisionOnGrab());

    // The runtime's grab gesture holds with the palm; the handler itself no longer reads the action.
    OpenHand();
    Frames(2);
    grab->Set(InputSource::LeftHand, true);
    ASSERT_EQ(Held(), big);
    EXPECT_EQ(handler->CurrentGrabTrigger(), palm);
    grab->Set(InputSource::LeftHand, false);
    EXPECT_FALSE(handler->IsGrabbing());

    // Back on controllers the triggers get their editor shape and the handler reads the button again.
    Track(HandTrackingLevel::None);
    EXPECT_FALSE(handler->DisableInputListening());
    const auto* fingerSphere = finger->sceneObject().GetComponent<Engine::SphereCollider>();
    EXPECT_FLOAT_EQ(fingerSphere->radius(), 0.05f);
    EXPECT_EQ(fingerSphere->center(), Vector3::zero());
}

// The pinch point is in the hand data's space: through its root pose (with scale), then the rig (with its scale).
TEST_F(HandTrackingGrabbingTest, TheFingerTriggerFollowsThePinchPointThroughRootPoseAndRig) {
    Engine::SceneObject* rig = Node("rig", {1.0f, 0.0f, 0.0f});
    rig->transform().SetRotation(Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    rig->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
    user->SetRootTransform(&rig->transform());
    MakeHand();
    tracking->SetUserInfo(user);
    handTracking->data[InputSource::LeftHand].RootPose() =
        Verrin::Common::PoseScale({0.0f, 1.0f, 0.0f}, Engine::Quaternion::identity(), 0.5f);
    Track();
    PinchAt({0.1f, 0.0f, 0.0f}, 0.05f); // apart, so no grab starts
    Frames(1);
    const auto* sphere = finger->sceneObject().GetComponent<Engine::SphereCollider>();
    // (0.1, 0, 0) -> (0.05, 1, 0) in tracking space -> rig: (1, 0, 0) + R_y90 * (0.1, 2, 0).
    const Vector3 world = sphere->transform().TransformPoint(sphere->center());
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, -0.1f, 1e-4f);
}

TEST_F(HandTrackingGrabbingTest, APinchWithNothingInReachWaitsForACandidate) {
    MakeHand();
    Track();
    Frames(2);
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(tracking->IsPinchGrabbing());
    Grabbable* ball = Ball("ball", {0.3f, 0.0f, 0.0f});
    Frames(3); // still pinched: the grab starts once the ball reports in the trigger
    EXPECT_TRUE(tracking->IsPinchGrabbing());
    EXPECT_EQ(Held(), ball);
}

struct FistCase {
    const char* name;
    int framesAfterPinch; // of 0.02 s
    bool switchedToPalm;
};

class PinchIntoFistTest : public HandTrackingGrabbingTest, public ::testing::WithParamInterface<FistCase> {};

TEST_P(PinchIntoFistTest, AFistSoonAfterAPinchBecomesAPalmGrab) {
    const FistCase& c = GetParam();
    MakeHand();
    Grabbable* ball = Ball("ball", {0.3f, 0.0f, 0.0f});
    OpenHand();
    Track();
    Frames(3);
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(4);
    ASSERT_EQ(Held(), ball);
    Frames(c.framesAfterPinch);
    grab->Set(InputSource::LeftHand, true);
    EXPECT_EQ(handler->CurrentGrabTrigger() == palm, c.switchedToPalm);
    // Opening the pinch keeps a palm hold and ends a pinch hold.
    PinchAt({0.3f, 0.0f, 0.0f}, 0.05f);
    Frames(1);
    EXPECT_EQ(Held() == ball, c.switchedToPalm);
}

INSTANTIATE_TEST_SUITE_P(Cases, PinchIntoFistTest,
                         ::testing::Values(FistCase{"Within0_4s", 20, true}, FistCase{"After0_6s", 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandTrackingGrabbingTest, LosingTrackingWhileFastThrowsTheObject) {
    MakeHand();
    Grabbable* ball = Ball("ball", {0.3f, 0.0f, 0.0f});
    OpenHand();
    Track();
    Frames(3);
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(4);
    ASSERT_EQ(Held(), ball);
    ReportHandSpeed(2.0f);
    Track(HandTrackingLevel::Low);
    EXPECT_FALSE(handler->IsGrabbing());
    EXPECT_FALSE(handEntity.Has<IsGrabbingComponent>());
    EXPECT_TRUE(ball->sceneObject().activeSelf());
    Frames(1);
    EXPECT_NEAR(ball->sceneObject().GetComponent<Engine::RigidBody>()->velocity().x, 2.0f, 0.05f);
}

enum class Exit { TrackingRegained, SwitchToControllers, ComponentDisabled, ComponentDestroyed };
struct LostCase {
    const char* name;
    Exit exit;
};

class SlowTrackingLossTest : public HandTrackingGrabbingTest, public ::testing::WithParamInterface<LostCase> {};

// An object hidden because tracking was lost is shown again whichever way the lost state ends.
TEST_P(SlowTrackingLossTest, HidesTheObjectUntilTheLostStateEnds) {
    MakeHand();
    Grabbable* ball = Ball("ball", {0.3f, 0.0f, 0.0f});
    OpenHand();
    Track();
    Frames(3);
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(4);
    ASSERT_EQ(Held(), ball);
    ReportHandSpeed(1.0f);
    Track(HandTrackingLevel::Lost);
    EXPECT_FALSE(ball->sceneObject().activeSelf());
    EXPECT_EQ(tracking->DisabledObject(), &ball->sceneObject());
    Frames(2);
    EXPECT_FALSE(ball->sceneObject().activeSelf());

    switch (GetParam().exit) {
    case Exit::TrackingRegained: Track(HandTrackingLevel::High); break;
    case Exit::SwitchToControllers: Track(HandTrackingLevel::None); break;
    case Exit::ComponentDisabled: tracking->SetEnabled(false); break;
    case Exit::ComponentDestroyed:
        Engine::Object::DestroyImmediate(tracking);
        tracking = nullptr;
        break;
    }
    EXPECT_TRUE(ball->sceneObject().activeSelf());
    if (tracking != nullptr) {
        EXPECT_EQ(tracking->DisabledObject(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowTrackingLossTest,
                         ::testing::Values(LostCase{"TrackingRegained", Exit::TrackingRegained},
                                           LostCase{"SwitchToControllers", Exit::SwitchToControllers},
                                           LostCase{"ComponentDisabled", Exit::ComponentDisabled},
                                           LostCase{"ComponentDestroyed", Exit::ComponentDestroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Keep { DontDisableMarker, Attached, AttachedChild };
struct KeepCase {
    const char* name;
    Keep keep;
    float handSpeed;
};

class KeptOnTrackingLossTest : public HandTrackingGrabbingTest, public ::testing::WithParamInterface<KeepCase> {};

// A marked object is neither hidden nor dropped; one with an attached attribute (on itself or below) is
// not thrown by a fast hand either.
TEST_P(KeptOnTrackingLossTest, TheObjectStaysVisibleAndHeld) {
    const KeepCase& c = GetParam();
    MakeHand();
    Grabbable* ball = Ball("ball", {0.3f, 0.0f, 0.0f});
    if (c.keep == Keep::DontDisableMarker) {
        EntityOf(&ball->sceneObject()).Add<WildWeave::DontDisableInHandTrackingGrabbingComponent>();
    } else if (c.keep == Keep::Attached) {
        ball->sceneObject().AddComponent<Verrin::Interaction::Attributes::AttachedAttribute>();
    } else {
        // An attribute belongs to an interactable of its own object.
        Engine::SceneObject* part = Prepared("part", {0.3f, 0.0f, 0.0f});
        part->transform().SetParent(&ball->transform(), true);
        part->AddComponent<Grabbable>();
        part->AddComponent<Verrin::Interaction::Attributes::AttachedAttribute>();
        part->SetActive(true);
    }
    OpenHand();
    Track();
    Frames(3);
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(4);
    ASSERT_EQ(Held(), ball);
    ReportHandSpeed(c.handSpeed);
    Track(HandTrackingLevel::Low);
    EXPECT_TRUE(ball->sceneObject().activeSelf());
    EXPECT_EQ(tracking->DisabledObject(), nullptr);
    EXPECT_EQ(Held(), ball);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptOnTrackingLossTest,
                         ::testing::Values(KeepCase{"DontDisableMarkerSlow", Keep::DontDisableMarker, 1.0f},
                                           KeepCase{"AttachedFast", Keep::Attached, 2.0f},
                                           KeepCase{"AttachedChildSlow", Keep::AttachedChild, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandTrackingGrabbingTest, FingersClosingAroundAnObjectSwitchOffTheHandsCollisionsWithIt) {
    MakeHand();
    tracking->SetPinchGrabTriggerRadius(0.1f); // the object stays a candidate whatever the pads do
    Grabbable* ball = Ball("ball", {0.3f, 0.0f, 0.0f});
    Track();
    const Vector3 top{0.3f, 0.05f, 0.0f}, bottom{0.3f, -0.05f, 0.0f}, away{0.3f, -0.3f, 0.0f};
    auto pads = [&](Vector3 thumb, Vector3 ring) {
        handTracking->SetPad(InputSource::LeftHand, Finger::Thumb, thumb);
        handTracking->SetPad(InputSource::LeftHand, Finger::Index, {0.6f, -0.3f, 0.0f});
        handTracking->SetPad(InputSource::LeftHand, Finger::Middle, {0.6f, -0.31f, 0.0f});
        handTracking->SetPad(InputSource::LeftHand, Finger::Ring, ring);
        handTracking->SetPad(InputSource::LeftHand, Finger::Little, {0.6f, -0.32f, 0.0f});
    };
    pads(top, away);
    Frames(4);
    EXPECT_EQ(tracking->IgnoredGrabCandidate(), nullptr); // the thumb alone
    EXPECT_FALSE(Ignored(ball));

    pads(top, bottom);
    Frames(1);
    EXPECT_EQ(tracking->IgnoredGrabCandidate(), &ball->sceneObject());
    EXPECT_TRUE(Ignored(ball));
    EXPECT_FALSE(tracking->IsPinchGrabbing()); // 10 cm apart is no pinch

    pads(top, away); // one pad touching keeps it
    Frames(20);
    EXPECT_TRUE(Ignored(ball));

    pads({0.3f, 0.3f, 0.0f}, away); // none touching: collisions come back 0.3 s later
    Frames(10);
    EXPECT_EQ(tracking->IgnoredGrabCandidate(), nullptr);
    EXPECT_TRUE(Ignored(ball));
    Frames(10);
    EXPECT_FALSE(Ignored(ball));

    // A comeback that fires while a pinch grab is under way leaves the collisions as they are.
    pads(top, bottom);
    Frames(1);
    ASSERT_TRUE(Ignored(ball));
    pads({0.3f, 0.3f, 0.0f}, away);
    Frames(1); // the comeback is due 0.3 s from here
    PinchAt({0.3f, 0.09f, 0.0f}); // above the ball, no pad touching it
    Frames(5);
    ASSERT_TRUE(tracking->IsPinchGrabbing());
    ASSERT_EQ(Held(), ball);
    Frames(15);
    EXPECT_TRUE(Ignored(ball));
}

TEST_F(HandTrackingGrabbingTest, ThrowSettingsOfATrackedHandFollowItsTrackingLevel) {
    MakeHand(false);
    auto modifier = std::make_shared<WildWeave::HandTrackingThrowVelocitySettingsModifier>();
    modifier->SetInputSource(InputSource::LeftHand);
    modifier->SetHandTrackingInput(handTracking);
    handler->SetThrowingVelocitySettings({{1.0f, 2.0f}, {1.0f, 3.0f}, Engine::AnimationCurve::Linear(0, 0, 1, 1)});
    handler->ThrowingVelocitySettingsValue().AddModifier(modifier, 0.0f);
    modifier->Initialize();
    auto range = [&] { return handler->ThrowingVelocitySettingsValue().Value()._throwingVelocityRange; };
    EXPECT_FLOAT_EQ(range().max, 2.0f);

    handTracking->SetLevel(InputSource::RightHand, HandTrackingLevel::High); // the other hand
    EXPECT_FLOAT_EQ(range().max, 2.0f);
    handTracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::Lost);
    EXPECT_FLOAT_EQ(range().min, 3.5f);
    EXPECT_FLOAT_EQ(range().max, 6.0f);
    EXPECT_FLOAT_EQ(handler->ThrowingVelocitySettingsValue().Value()._throwingMultiplier.max, 1.5f);
    handTracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::None);
    EXPECT_FLOAT_EQ(range().max, 2.0f);

    modifier->Dispose();
    handTracking->SetLevel(InputSource::LeftHand, HandTrackingLevel::High);
    EXPECT_FLOAT_EQ(range().max, 2.0f);
    handler->ThrowingVelocitySettingsValue().RemoveModifier(modifier);
}

// A tracked hand pinching a small ball loses one part; the rest steps on, logs nothing, and the hand grabs
// on with what is left (a fist takes the big ball over the palm while there is a palm trigger).
enum class TrackedPart { FingerTriggerObject, PalmTrigger, GrabHandler, PinchedBall };
struct TrackedRow {
    const char* name;
    TrackedPart part;
    bool pinchGoesOn;
    bool fistGrabs;
};
void PrintTo(const TrackedRow& row, std::ostream* os) { *os << row.name; }

class TrackedHandTeardown : public HandTrackingGrabbingTest, public ::testing::WithParamInterface<TrackedRow> {};

TEST_P(TrackedHandTeardown, TheTrackedHandGrabsOnWithWhatIsLeft) {
    const TrackedRow& row = GetParam();
    MakeHand();
    Grabbable* small = Ball("small", {0.3f, 0.0f, 0.0f});
    Grabbable* big = Ball("big", {0.0f, 0.12f, 0.0f});
    OpenHand();
    Track();
    Frames(3);
    PinchAt({0.3f, 0.0f, 0.0f});
    Frames(4);
    ASSERT_EQ(Held(), small);
    Frames(10); // past the handler's retry after a request
    const Engine::Handle<Verrin::Interaction::Handlers::UserGrabHandler> grabHandler(handler);

    Engine::LogCapture log;
    switch (row.part) {
    case TrackedPart::FingerTriggerObject: Engine::Object::Destroy(&finger->sceneObject()); break;
    case TrackedPart::PalmTrigger: Engine::Object::Destroy(palm); break;
    case TrackedPart::GrabHandler: Engine::Object::Destroy(handler); break;
    case TrackedPart::PinchedBall: Engine::Object::Destroy(&small->sceneObject()); break;
    }
    Frames(3);
    if (grabHandler.Get() != nullptr) {
        EXPECT_EQ(handler->IsGrabbing(), row.pinchGoesOn);
    }
    // Opening the hand ends the pinch whatever is left.
    OpenHand();
    Frames(2);
    EXPECT_FALSE(tracking->IsPinchGrabbing());
    EXPECT_FALSE(grabHandler.Get() != nullptr && handler->IsGrabbing());

    grab->Set(InputSource::LeftHand, true);
    Frames(2);
    EXPECT_EQ(big->IsGrabbed(), row.fistGrabs);
    grab->Set(InputSource::LeftHand, false);
    EXPECT_FALSE(big->IsGrabbed());
    Frames(20);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

INSTANTIATE_TEST_SUITE_P(Parts, TrackedHandTeardown,
                         ::testing::Values(TrackedRow{"FingerTriggerObject", TrackedPart::FingerTriggerObject, false, true},
                                           TrackedRow{"PalmTrigger", TrackedPart::PalmTrigger, true, false},
                                           TrackedRow{"GrabHandler", TrackedPart::GrabHandler, false, false},
                                           TrackedRow{"PinchedBall", TrackedPart::PinchedBall, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace HandTrackingGrabbingTests
