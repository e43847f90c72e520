// Throw detection on a loaded rig whose grab handlers report a scripted throwing velocity, a scripted
// body history (one frame: where the hands were a moment ago), a scripted grab input and hand
// tracking, and a throw listener on the user's entity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace WildWeave {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::HandTrackingLevel;
using Verrin::Input::InputSource;

// One raised event, copied into plain values inside the listener so that the assertions can read
// it after the frame has ended.
struct Heard {
    MagicThrowType type;
    Vector3 origin;
    Vector3 velocity;
    Entity source;
};

// Drives the detector through its own listeners: Place and Release script what a hand reports, and
// Frame lets the pending throws be paired. Release alone raises nothing.
class ThrowTest : public EngineTesting::EngineFixture {
protected:
    static constexpr float Delta = 0.02f;
    static constexpr float MinimumSpeed = 2.0f;

    // Starts a headset loader first, because pairing runs only in headset play. The hands begin
    // 0.5 m apart, inside the default 0.6 m pairing distance, and with equal past and present
    // positions, so their tracked speed is zero.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::XRManager::Reset();
        Engine::XRManager::AddLoader("Headset Loader");
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        handlers[0] = rig.left->AddComponent<InteractionTests::TestGrabHandler>();
        handlers[1] = rig.right->AddComponent<InteractionTests::TestGrabHandler>();
        for (auto* handler : handlers) handler->raiseEvents = false;
        Place(InputSource::LeftHand, {-0.25f, 1.2f, 0.25f});
        Place(InputSource::RightHand, {0.25f, 1.2f, 0.25f});
        using Verrin::Scene::User::UserInfo;
        Engine::Transform& l = rig.left->transform();
        Engine::Transform& r = rig.right->transform();
        // The same transform is passed for each of a hand's four poses, so the palm position a
        // throw starts from is the position given to Place.
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *rig.head, nullptr),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::LeftHand, *rig.left, l, l, l, l,
                                                                 handlers[0]),
                            std::make_unique<UserInfo::UserHand>(*user, InputSource::RightHand, *rig.right, r, r, r, r,
                                                                 handlers[1]));
        history->frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};

        // Three distinct entities let the tests tell who acted: the event is heard on the user's
        // entity, while its source is the hand's entity for one hand and the user's for both.
        entities->User = Entity::CreateEmpty();
        entities->LeftHand = Entity::CreateEmpty();
        entities->RightHand = Entity::CreateEmpty();
        Ext::SubscribeTo<MagicThrownEvent>(
            entities->User,
            Engine::Delegate<void(MagicThrownEvent&, Entity, Entity)>::FromLambda(
                this, [this](MagicThrownEvent& e, Entity, Entity source) {
                    heard.push_back({e.ThrowType, e.Velocity.Origin.AsVector3(), e.Velocity.Direction.AsVector3(), source});
                }),
            MagicThrowListenerOrder::DefaultCast);

        SceneObject* object = SceneObject::Create("Throw");
        // Kept inactive until the settings and services are in place: activation enables the
        // component, which builds the hand detectors from those values.
        object->SetActive(false);
        thrower = object->AddComponent<WildWeaveThrow>();
        thrower->SetMinimumSpeed(MinimumSpeed);
        thrower->SetUserInfo(user);
        thrower->SetUserHistory(history);
        thrower->SetUserEntities(entities);
        thrower->SetGrabAction(grab);
        thrower->SetHandTrackingInput(tracking);
        object->SetActive(true);
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is.
        Verrin::Entities::Events::EntityEvents::ClearListeners<MagicThrownEvent>();
        EngineFixture::TearDown();
        Engine::XRManager::Reset();
    }

    // The hand's object now, and where the history saw it a moment ago.
    void Place(InputSource hand, Vector3 position) { Place(hand, position, position); }
    // Sets the rig object to now and the history frame to before, both in local space; the tracked
    // speed is 25 times the distance between them.
    void Place(InputSource hand, Vector3 before, Vector3 now) {
        (hand == InputSource::LeftHand ? rig.left : rig.right)->transform().SetLocalPosition(now);
        (hand == InputSource::LeftHand ? history->frame.LocalLeft : history->frame.LocalRight).Position = before;
    }
    InteractionTests::TestGrabHandler& Handler(InputSource hand) { return *handlers[hand == InputSource::LeftHand ? 0 : 1]; }
    // Closes the hand and opens it again with the grab handler reporting that velocity.
    void Release(InputSource hand, Vector3 velocity) {
        // The grab must change twice, since a hand judges its release by a change, and the
        // velocity must be set before the opening, since the hand reads it at that moment.
        grab->Set(hand, true);
        Handler(hand).throwVelocity = velocity;
        grab->Set(hand, false);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }

    using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    InteractionTests::TestGrabHandler* handlers[2] = {nullptr, nullptr};
    std::shared_ptr<GestureTest::ScriptedUserHistory> history = std::make_shared<GestureTest::ScriptedUserHistory>();
    std::shared_ptr<InputTest::TestBoolean> grab = std::make_shared<InputTest::TestBoolean>();
    std::shared_ptr<Verrin::Input::Tests::ScriptedHandTracking> tracking =
        std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    std::shared_ptr<Verrin::Entities::UserEntities> entities = std::make_shared<Verrin::Entities::UserEntities>();
    WildWeaveThrow* thrower = nullptr;
    std::vector<Heard> heard;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance) << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                                              << ") for (" << expected.x << ", " << expected.y << ", "
                                                              << expected.z << ")";
}

// A controller needs the minimum times the user's scale, 2 m/s times 2 = 4 m/s, with equality
// enough. A tracked hand is judged by its history: a grab handler speed of 0 still throws, and the
// scale does not count. A lost hand is still treated as tracked.
TEST_F(ThrowTest, TheSpeedNeededGrowsWithTheUserOnlyWithControllers) {
    // The tracked hand moves 0.08 m in the history's 0.08 s: a tracked speed of 2 m/s.
    const struct {
        const char* name;
        HandTrackingLevel level;
        float scale;
        float speed;
        bool throws;
    } cases[] = {
        {"controller at the minimum", HandTrackingLevel::None, 1.0f, 2.0f, true},
        {"controller below it", HandTrackingLevel::None, 1.0f, 1.99f, false},
        {"controller of a user twice as big, below twice the minimum", HandTrackingLevel::None, 2.0f, 3.99f, false},
        {"controller of a user twice as big, at twice the minimum", HandTrackingLevel::None, 2.0f, 4.0f, true},
        {"tracked hand of a user twice as big", HandTrackingLevel::High, 2.0f, 0.0f, true},
        {"tracked hand whose tracking is lost", HandTrackingLevel::Lost, 1.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        user->SetScale(c.scale);
        tracking->levels[InputSource::RightHand] = c.level;
        // The hand moves in the controller cases too, so the 1.99 m/s case would throw if the
        // history's 2 m/s counted for a controller. 0.33f lies slightly above 0.33, which keeps 25
        // times the distance from falling short of 2.
        Place(InputSource::RightHand, {0.25f, 1.2f, 0.25f}, {0.25f, 1.2f, 0.33f});
        Release(InputSource::RightHand, {0.0f, 0.0f, c.speed});
        // One frame is enough, as the open left hand gives the release nothing to wait for.
        Frame();
        EXPECT_EQ(heard.size(), c.throws ? 1u : 0u);
    }
}

// The comparison is made on squares: 0.125 times 25 is 3.125, squared 9.765625, and equality
// passes. A minimum of 3.1251 is just out of reach.
TEST_F(ThrowTest, ATrackedHandThrowsFromExactlyTheMinimumSpeed) {
    // 0.125 m in 0.08 s is 3.125 m/s, exact in binary, as is its square.
    const struct {
        float minimum;
        bool throws;
    } cases[] = {{3.125f, true}, {3.1251f, false}};
    tracking->levels[InputSource::RightHand] = HandTrackingLevel::High;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        heard.clear();
        // A detector takes the squared minimum when it is constructed, so a new minimum counts
        // only after disabling and enabling has built new ones.
        thrower->SetEnabled(false);
        thrower->SetMinimumSpeed(c.minimum);
        thrower->SetEnabled(true);
        Place(InputSource::RightHand, {0.25f, 1.25f, 0.25f}, {0.25f, 1.25f, 0.375f});
        Release(InputSource::RightHand, {0.0f, 0.0f, 1.0f});
        Frame();
        EXPECT_EQ(heard.size(), c.throws ? 1u : 0u);
    }
}

// Direction and speed are chosen separately. The shoulder-to-hand direction, here about (0.108, 0,
// 0.994), is used if its dot product with the grab direction is above the 0.6 limit; the speed is
// the larger of the tracked and the grab speed. For (0, 1, 2) the dot is 0.89 and the length 2.24,
// so the throw follows the shoulder line at 3.125 m/s; for (1, 0, 0) the dot is 0.108, so it keeps
// its own direction.
TEST_F(ThrowTest, ATrackedHandFliesAwayFromTheShouldersWhenItsVelocityRoughlyAgrees) {
    // Head at 1.6 m looking ahead: the right shoulder is at (0.195, 1.37, -0.132). The hand moves
    // 0.125 m ahead (3.125 m/s) to a point straight ahead of that shoulder's side.
    const Vector3 shoulder{0.195f, 1.37f, -0.132f};
    const Vector3 now{0.25f, 1.37f, 0.375f};
    const Vector3 awayFromShoulder = (now - shoulder).normalized();
    const struct {
        const char* name;
        Vector3 grabVelocity;
        Vector3 direction;
        float speed;
    } cases[] = {
        {"slower, 27 degrees off: the tracked speed along the shoulder direction", {0.0f, 1.0f, 2.0f}, awayFromShoulder, 3.125f},
        {"faster, 27 degrees off: its own speed along the shoulder direction", {0.0f, 3.0f, 6.0f}, awayFromShoulder, std::sqrt(45.0f)},
        {"sideways: its own direction at its own speed", {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 5.0f},
        {"sideways and slow: its own direction at the tracked speed", {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3.125f},
    };
    tracking->levels[InputSource::RightHand] = HandTrackingLevel::High;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        Place(InputSource::RightHand, now - Vector3{0.0f, 0.0f, 0.125f}, now);
        Release(InputSource::RightHand, c.grabVelocity);
        Frame();
        ASSERT_EQ(heard.size(), 1u);
        ExpectNear(heard[0].velocity, c.direction * c.speed);
    }

    // The rig turned half round: the grab handler's world velocity goes out to the rig's space and
    // back, so a sideways throw keeps its world direction.
    heard.clear();
    // Only the root turns; the positions of the last case remain, so the hand still passes the
    // minimum with 3.125 m/s. The looser tolerance below leaves room for the rounding of the two
    // rotations.
    rig.root->transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Release(InputSource::RightHand, {5.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard[0].velocity, {5.0f, 0.0f, 0.0f}, 1e-3f);
}

// Both limits must hold, by default 20 degrees and 0.6 m. Each failing case breaks just one of
// them, and the two releases then go out as separate throws in the same frame.
TEST_F(ThrowTest, TwoHandsReleasedTogetherThrowOnceWhenCloseAndAlike) {
    const float speed = 4.0f;
    // Turns from straight ahead about the up axis, positive towards the right hand, so opposite
    // half angles spread the velocities evenly: 7.5 each way is 15 degrees between them.
    auto Along = [speed](float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        return Vector3{std::sin(r), 0.0f, std::cos(r)} * speed;
    };
    const struct {
        const char* name;
        float apart;
        float halfAngle;
        bool both;
    } cases[] = {
        {"0.5 m apart, 15 degrees apart", 0.5f, 7.5f, true},
        {"0.5 m apart, 25 degrees apart", 0.5f, 12.5f, false},
        {"0.7 m apart, 15 degrees apart", 0.7f, 7.5f, false},
    };
    thrower->CastSpeedModifier().SetBaseValue(1.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        const Vector3 left{-c.apart * 0.5f, 1.2f, 0.25f};
        const Vector3 right{c.apart * 0.5f, 1.2f, 0.25f};
        Place(InputSource::LeftHand, left);
        Place(InputSource::RightHand, right);
        const Vector3 vl = Along(-c.halfAngle);
        const Vector3 vr = Along(c.halfAngle);
        Release(InputSource::LeftHand, vl);
        Release(InputSource::RightHand, vr);
        Frame();
        if (c.both) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].type, MagicThrowType::Both);
            EXPECT_EQ(heard[0].source, entities->User);
            ExpectNear(heard[0].origin, (left + right) * 0.5f);
            // At 7.5 degrees each way the sideways parts cancel in the mean, leaving 4 cos 7.5 =
            // 3.97 m/s ahead, or 5.95 after the cast speed factor of 1.5.
            ExpectNear(heard[0].velocity, (vl + vr) * 0.5f * 1.5f);
        } else {
            ASSERT_EQ(heard.size(), 2u);
            EXPECT_EQ(heard[0].type, MagicThrowType::RightHand) << "the right hand first";
            EXPECT_EQ(heard[0].source, entities->RightHand);
            ExpectNear(heard[0].origin, right);
            ExpectNear(heard[0].velocity, vr * 1.5f);
            EXPECT_EQ(heard[1].type, MagicThrowType::LeftHand);
            EXPECT_EQ(heard[1].source, entities->LeftHand);
            ExpectNear(heard[1].velocity, vl * 1.5f);
        }
    }
}

TEST_F(ThrowTest, AThrowWaitsBrieflyForAClosedHandNearbyMovingAlike) {
    const Vector3 velocity{0.0f, 0.0f, 4.0f};
    grab->Set(InputSource::LeftHand, true);
    // 5.5 m/s against 4 m/s is a difference of 1.5, under the limit of 2, and the hands are 0.5 m
    // apart, so the right hand's release waits.
    Handler(InputSource::LeftHand).throwVelocity = velocity + Vector3{0.0f, 0.0f, 1.5f};

    // The other hand stays closed: the throw goes alone once the wait is over.
    Release(InputSource::RightHand, velocity);
    // Five frames of 0.02 s do not yet end the wait; the three that follow take it past 0.1 s.
    Frame(5);
    EXPECT_TRUE(heard.empty()) << "waited 0.08 s";
    Frame(3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, MagicThrowType::RightHand);
    // A throw that has gone out must lose its mark, or these later frames would raise it again.
    Frame(10);
    EXPECT_EQ(heard.size(), 1u);

    // The other hand follows within the wait: one throw of both.
    heard.clear();
    Release(InputSource::RightHand, velocity);
    Frame(3);
    // The left hand has been closed since the start of the test. Its velocity is replaced before
    // it opens, because the release stores it; three frames are 0.06 s, inside the wait.
    Handler(InputSource::LeftHand).throwVelocity = velocity;
    grab->Set(InputSource::LeftHand, false);
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, MagicThrowType::Both);

    // A closed hand moving otherwise (2.5 m/s slower) keeps nothing waiting.
    heard.clear();
    grab->Set(InputSource::LeftHand, true);
    Handler(InputSource::LeftHand).throwVelocity = {0.0f, 0.0f, 1.5f};
    Release(InputSource::RightHand, velocity);
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, MagicThrowType::RightHand);
}

TEST_F(ThrowTest, AHandThatHeldSomethingWithinTheCooldownThrowsNothing) {
    const Vector3 velocity{0.0f, 0.0f, 4.0f};
    entities->RightHand.Add(HandIsBeingUsedComponent{});
    entities->LeftHand.Add(HandIsBeingUsedComponent{});
    // One frame runs with both hands in use before the marks come off; the times below count from
    // their removal.
    Frame();
    entities->RightHand.Remove<HandIsBeingUsedComponent>();
    entities->LeftHand.Remove<HandIsBeingUsedComponent>();
    Frame(25);
    Release(InputSource::RightHand, velocity);
    Frame();
    EXPECT_TRUE(heard.empty()) << "0.5 s after the hand let go";

    // Both hands together act as the user, who is never busy.
    Release(InputSource::LeftHand, velocity);
    Release(InputSource::RightHand, velocity);
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, MagicThrowType::Both);

    heard.clear();
    // With the 25 frames and the two single ones before, these 26 make 53 frames, or 1.06 s since
    // the hands let go. The thrower has been given no WildWeaveBehavior, so the test rests on the
    // cooldown used without one.
    Frame(26);
    Release(InputSource::RightHand, velocity);
    Frame();
    EXPECT_EQ(heard.size(), 1u) << "over a second after the hand let go";
}

TEST_F(ThrowTest, OnTheFlatScreenAReleaseOnlyMarksItsHand) {
    Engine::XRManager::Reset();
    ASSERT_FALSE(user->IsVR());
    Release(InputSource::RightHand, {0.0f, 0.0f, 4.0f});
    Frame(10);
    EXPECT_TRUE(heard.empty());
    // The mark is still set after ten frames, because nothing pairs or clears it outside headset
    // play.
    EXPECT_TRUE(thrower->Right()->DidThrow);
}

TEST_F(ThrowTest, ADisabledDetectorHearsNoRelease) {
    // Disabling drops both detectors and enabling builds new ones with no pending throw, so a grab
    // and release made in between leaves no trace.
    thrower->SetEnabled(false);
    EXPECT_EQ(thrower->Right(), nullptr);
    Release(InputSource::RightHand, {0.0f, 0.0f, 4.0f});
    thrower->SetEnabled(true);
    Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(thrower->Right()->DidThrow);
}

TEST_F(ThrowTest, AThrowTypeOutsideTheEnumerationIsRefused) {
    try {
        // Calls the public overload directly, past the hands and the pairing. The value must be
        // refused before an event is raised, hence the check on the heard events at the end.
        thrower->OnThrow(static_cast<MagicThrowType>(3), Verrin::Common::RayData({0, 0, 0}, {0, 0, 1}));
        FAIL() << "no exception";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "throwType");
    }
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace WildWeave
