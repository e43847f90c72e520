/*
 * Checks how a grabbable records its offset, changes holders, picks an authored offset, shares
 * touches and ends a grab. Each test starts with a left hand at the origin, a right hand one unit
 * along x and a ball at (0.1, 0, 0.2). The tests drive the hands, and the ball's start and stop
 * callbacks write to one event log, so the order of events across both hands can be compared. The
 * offset tests add attributes to that same ball and vary which of them can match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packages/interaction/attributes/GrabOffsetAttribute.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/ITouchHandler.h"
#include "packages/interaction/interactables/Touchable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace GrabbableTests {

using namespace Engine;
using namespace InteractionTests;
using namespace Verrin::Interaction::Interactables;
using Verrin::Interaction::Attributes::GrabOffsetAttribute;
using Verrin::Interaction::GrabOffset::GrabOffsetSO;
using Verrin::Interaction::GrabOffset::GrabOffsetType;

namespace {

// An engine object, as every touch handler is: touchables keep checked references to their handlers.
class NoTouchHandler : public Engine::SceneComponent, public Verrin::Interaction::Handlers::ITouchHandler {
public:
    using E = Verrin::Interaction::Handlers::TouchEventHandler;
    using U = Verrin::Interaction::Handlers::TouchHandlerEventHandler;
    void SubscribeStartTouchEvent(const E&) override {}
    void UnsubscribeStartTouchEvent(const E&) override {}
    void SubscribeStopTouchEvent(const E&) override {}
    void UnsubscribeStopTouchEvent(const E&) override {}
    void SubscribeUpdateEvent(const U&) override {}
    void UnsubscribeUpdateEvent(const U&) override {}
    void SubscribeFixedUpdateEvent(const U&) override {}
    void UnsubscribeFixedUpdateEvent(const U&) override {}
    // Fixed answers: the tests read touch state from the touchable, so this handler keeps none of
    // its own.
    bool IsTouching() const override { return true; }
    std::vector<ITouchable*> Touched() const override { return {}; }
    Verrin::Common::ITransform& Transform() override { return _transform; }

private:
    Verrin::Common::TransformClass _transform;
};

class GrabbableTest : public InteractionScene {
protected:
    void SetUp() override {
        // The base set-up runs first, before the hands and the ball are placed in the scene.
        InteractionScene::SetUp();
        // With this hand at the origin, the offset it records equals the ball's world position,
        // which keeps the expected values easy to read.
        left = Hand("Left", Vector3::zero());
        right = Hand("Right", Vector3(1, 0, 0));
        ball = GrabbableBall("Ball", Vector3(0.1f, 0, 0.2f));
        int* key = &eventKey;
        ball->SubscribeStartGrabEvent(GrabEventHandler::FromLambda(key, [this](IGrabbable&, auto& h) {
            // The log needs the object's name, which the handler interface is not used for here.
            // The cast works because the test hands are also components; another kind of handler
            // would throw.
            events.push_back(std::string("start ") + dynamic_cast<Component&>(h).sceneObject().name());
        }));
        ball->SubscribeStopGrabEvent(GrabEventHandler::FromLambda(key, [this](IGrabbable&, auto& h) {
            events.push_back(std::string("stop ") + dynamic_cast<Component&>(h).sceneObject().name());
        }));
    }

    TestGrabHandler* left = nullptr;
    TestGrabHandler* right = nullptr;
    Grabbable* ball = nullptr;
    std::vector<std::string> events;
    int eventKey = 0;
};

TEST_F(GrabbableTest, GrabRecordsTheOffsetAndHandsOverBetweenHandlers) {
    // Scaled before the grab, because the scale is recorded when the grab starts. The recorded
    // position stays in unscaled units, (0.1, 0, 0.2), and the 2 is kept apart as GrabOffsetScale.
    ball->transform().SetLocalScale(Vector3(2, 2, 2));
    ASSERT_TRUE(left->Grab(*ball));
    EXPECT_EQ(ball->GrabbedBy(), left);
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(0.1f, 0, 0.2f));
    EXPECT_EQ(ball->GrabOffsetScale(), 2.0f);

    ASSERT_TRUE(right->Grab(*ball));
    // The old holder must be stopped before the new one starts, so listeners do not see two
    // holders at once.
    EXPECT_EQ(events, (std::vector<std::string>{"start Left", "stop Left", "start Right"}));
    EXPECT_FALSE(left->IsGrabbing());
    // Measured from the right hand at x = 1: 0.1 - 1 = -0.9.
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(-0.9f, 0, 0.2f));

    // The holder asking again lets go first and restarts with a new offset.
    ball->transform().SetPosition(Vector3(1, 0, 0.5f));
    ASSERT_TRUE(right->Grab(*ball));
    // Three earlier events plus a stop and a start for the right hand.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], "stop Right");
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(0, 0, 0.5f));

    right->refuseToLetGo = true;
    // A refusing holder makes the other hand's grab fail, and the ball stays where it was instead
    // of ending up with no holder.
    EXPECT_FALSE(left->Grab(*ball));
    EXPECT_EQ(ball->GrabbedBy(), right);
    EXPECT_TRUE(ForceStopGrab(*ball) == false);
    right->refuseToLetGo = false;
    EXPECT_TRUE(ForceStopGrab(*ball));
    EXPECT_FALSE(ball->IsGrabbed());
    // With no holder left there is nothing to stop, which also counts as false.
    EXPECT_FALSE(ForceStopGrab(*ball));
}

// The ball lies at x = 0.1 from the hand, so a mirrored hand records -0.1, while y and z keep
// their values.
TEST_F(GrabbableTest, MirroredHandlerNegatesTheRecordedX) {
    left->mirrored = true;
    ASSERT_TRUE(left->Grab(*ball));
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(-0.1f, 0, 0.2f));
}

// Adds offset attributes to the ball. The types and assets belong to the fixture, since the
// attributes are given plain pointers to them.
class GrabOffsetChoiceTest : public GrabbableTest {
protected:
    void SetUp() override {
        GrabbableTest::SetUp();
        hand = std::make_unique<GrabOffsetType>("Hand");
        fallback = std::make_unique<GrabOffsetType>("Controller");
        unrelated = std::make_unique<GrabOffsetType>("Tongs");
        // A hand of type "Hand" can therefore also use "Controller" offsets, while "Tongs" is
        // linked to neither.
        hand->SetFallbackTypes({fallback.get()});
    }
    GrabOffsetAttribute* Offset(GrabOffsetType* type, Vector3 position, Quaternion rotation, float scale = 1.0f) {
        // Growing the vector moves the owning pointers and not the assets, so pointers handed to
        // earlier attributes stay valid.
        assets.push_back(std::make_unique<GrabOffsetSO>("Offset"));
        assets.back()->SetPosition(position);
        assets.back()->SetRotation(rotation);
        assets.back()->SetScale(scale);
        auto* attribute = ball->sceneObject().AddComponent<GrabOffsetAttribute>();
        attribute->SetGrabOffsetSO(assets.back().get());
        attribute->SetGrabOffsetType(type);
        return attribute;
    }
    std::unique_ptr<GrabOffsetType> hand, fallback, unrelated;
    std::vector<std::unique_ptr<GrabOffsetSO>> assets;
};

TEST_F(GrabOffsetChoiceTest, BestMatchingAttributeWinsAndFirstOfEqualScores) {
    Offset(unrelated.get(), Vector3::zero(), Quaternion::identity());
    // Placed exactly at the ball's pose, so it would win on closeness alone. The exact type match
    // must still beat it from about 0.41 away and turned by 90 degrees.
    auto* viaFallback = Offset(fallback.get(), Vector3(0.1f, 0, 0.2f), Quaternion::identity());
    auto* exactFar = Offset(hand.get(), Vector3(0, 0, 0.6f), Quaternion::Euler(0, 90, 0), 2.0f);
    // Ties with exactFar in type, position and rotation. Only the scale differs, 1 against 2,
    // which shows in GrabOffsetScale which of the two was taken.
    auto* exactFarTwin = Offset(hand.get(), Vector3(0, 0, 0.6f), Quaternion::Euler(0, 90, 0));

    left->Grab(*ball);
    EXPECT_EQ(ball->ChosenGrabOffsetAttribute(), nullptr) << "a handler without a type keeps the recorded offset";
    EXPECT_EQ(ball->GrabOffsetScale(), 1.0f);
    left->Release();

    left->offsetType = hand.get();
    ASSERT_TRUE(left->Grab(*ball));
    EXPECT_EQ(ball->ChosenGrabOffsetAttribute(), exactFar);
    // The scale comes from the chosen asset, not from the ball, whose own scale gave 1 in the grab
    // before.
    EXPECT_EQ(ball->GrabOffsetScale(), 2.0f);
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(0, 0, 0.6f));
    left->Release();

    // With both exact matches off, only the fallback type is left to match this hand.
    exactFar->SetIsEnabled(false);
    exactFarTwin->SetIsEnabled(false);
    ASSERT_TRUE(left->Grab(*ball));
    EXPECT_EQ(ball->ChosenGrabOffsetAttribute(), viaFallback);
    left->Release();

    // The chosen attribute destroyed during the grab: the last pose it gave stays in use.
    exactFarTwin->SetIsEnabled(true);
    ASSERT_TRUE(left->Grab(*ball));
    ASSERT_EQ(ball->ChosenGrabOffsetAttribute(), exactFarTwin);
    // Destroyed at once and not at the end of the frame, so the next two checks already run
    // without the attribute.
    Object::DestroyImmediate(exactFarTwin);
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(0, 0, 0.6f));
    EXPECT_EQ(ball->ChosenGrabOffsetAttribute(), nullptr);
    left->Release();

    // Both exact matches are now disabled or destroyed, so only the unrelated attribute is still
    // enabled and the recorded offset has to return.
    viaFallback->SetIsEnabled(false);
    ASSERT_TRUE(left->Grab(*ball));
    EXPECT_EQ(ball->ChosenGrabOffsetAttribute(), nullptr) << "no attribute matches";
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(0.1f, 0, 0.2f));
}

TEST_F(GrabOffsetChoiceTest, NearlyEqualRotationCountsAsNoAngleAndMirroringTurnsTheChosenRotation) {
    // Two exact matches; the second is nearer in position, the first differs in rotation only within the
    // dot-product tolerance, so it scores its distance alone and wins.
    auto* tiny = Offset(hand.get(), Vector3(0.1f, 0, 0.2f), Quaternion::AngleAxis(0.1f, Vector3::up()));
    Offset(hand.get(), Vector3(0.1f, 0, 0.2001f), Quaternion::identity());
    left->offsetType = hand.get();
    left->mirrored = true;
    // At x = -0.1 a mirrored hand records x = 0.1, which is the position authored in the first
    // asset. The second asset is 0.0001 away from it in z.
    ball->transform().SetPosition(Vector3(-0.1f, 0, 0.2f));
    ASSERT_TRUE(left->Grab(*ball));
    EXPECT_EQ(ball->ChosenGrabOffsetAttribute(), tiny);
    const Quaternion r = Quaternion::AngleAxis(0.1f, Vector3::up());
    EXPECT_EQ(ball->GrabOffset().rotation().y, r.y);
    // Keeping y and negating w gives the same turn about the up axis in the opposite direction,
    // since a quaternion and its negative describe one rotation. Only a sign changes, so exact
    // comparison works.
    EXPECT_EQ(ball->GrabOffset().rotation().w, -r.w);
    EXPECT_TRUE(ball->GrabOffset().position() == Vector3(0.1f, 0, 0.2f)) << "position as authored";
}

TEST_F(GrabbableTest, TouchesAreSharedAndCountedOncePerHandler) {
    NoTouchHandler& a = *Node("A")->AddComponent<NoTouchHandler>();
    NoTouchHandler& b = *Node("B")->AddComponent<NoTouchHandler>();
    int starts = 0;
    int stops = 0;
    ball->SubscribeStartTouchEvent(TouchEventHandler::FromLambda(&eventKey, [&](auto&, auto&) { ++starts; }));
    ball->SubscribeStopTouchEvent(TouchEventHandler::FromLambda(&eventKey, [&](auto&, auto&) { ++stops; }));
    ball->StartTouch(a);
    // The repeat must raise nothing: one start for a and one for b make the expected 2.
    ball->StartTouch(a);
    ball->StartTouch(b);
    EXPECT_EQ(starts, 2);
    ball->StopTouch(a);
    EXPECT_TRUE(ball->IsTouched());
    // Handler a has already stopped, so this call is ignored and the total stays at one stop per
    // handler.
    ball->StopTouch(a);
    ball->StopTouch(b);
    EXPECT_FALSE(ball->IsTouched());
    EXPECT_EQ(stops, 2);

    auto* touchable = Node("Button")->AddComponent<Touchable>();
    touchable->StartTouch(a);
    EXPECT_EQ(touchable->TouchedBy().size(), 1u);
    // Handler b never touched the button, so its stop must leave the touch of a in place.
    touchable->StopTouch(b);
    EXPECT_TRUE(touchable->IsTouched());
}

TEST_F(GrabbableTest, DestroyingAHeldGrabbableRaisesTheGrabViewFirstThenReleases) {
    ASSERT_TRUE(left->Grab(*ball));
    // The ball has a destroyed event for each of its two interfaces, and the delegate's type
    // selects which one is subscribed to.
    ball->SubscribeDestroyedEvent(
        Verrin::Common::ISceneObject<IGrabbable>::DestroyedEventHandler::FromLambda(&eventKey, [this](IGrabbable& g) {
            events.push_back(g.IsGrabbed() ? "grab view while held" : "grab view after release");
        }));
    ball->SubscribeDestroyedEvent(
        Verrin::Common::ISceneObject<ITouchable>::DestroyedEventHandler::FromLambda(&eventKey, [this](ITouchable&) {
            events.push_back(ball->IsGrabbed() ? "touch view while held" : "touch view after release");
        }));
    ball->Destroy();
    // The step lets the destruction run its course before the log is compared.
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start Left", "grab view while held", "stop Left", "touch view after release"}));
    EXPECT_FALSE(left->IsGrabbing());
}

// Deactivating the object makes the ball report itself as disabled but keeps the holder. Switching
// off the component itself asks the holder to let go.
TEST_F(GrabbableTest, SwitchingTheComponentOffEndsTheGrabButDeactivatingDoesNot) {
    ASSERT_TRUE(left->Grab(*ball));
    ball->sceneObject().SetActive(false);
    EXPECT_TRUE(ball->IsGrabbed());
    EXPECT_FALSE(ball->IsEnabled());
    // Made active again first, so that the component switch alone is what ends the grab below.
    ball->sceneObject().SetActive(true);
    ball->SetIsEnabled(false);
    EXPECT_FALSE(ball->IsGrabbed());
    // Exactly one request reached the hand, so deactivating the object did not ask it to let go.
    EXPECT_EQ(left->forceStops, 1);
}

} // namespace

} // namespace GrabbableTests
