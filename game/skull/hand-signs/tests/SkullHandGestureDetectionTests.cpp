// The skull's hand-sign reactions on a speaking skull with a scripted rig and finger curls: the sign
// held its time draws its line; the distance, view, look, pointing and empty-hand tests; the right
// hand's precedence; timing restarts, the cooldown and the special line for many signs in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/input/XRManager.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "game/skull/hand-signs/SkullHandGestureDetection.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "packages/common/math/Range.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/input/hand-tracking/testing/ScriptedFingerCurls.h"
#include "packages/scene/user/UserInfo.h"

namespace SkullHandGestureDetectionTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using ReactionTest::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Verrin::Input::InputSource;
using WildWeave::SkullHandGestureDetection;

// One range goes on all five fingers, and Sign gives all five the same curl, so a signed hand fits
// a shape with every finger or with none.
Engine::Handle<Verrin::Gestures::HandGestureSO> Shape(const std::string& name, float min, float max) {
    auto* shape = new Verrin::Gestures::HandGestureSO(name);
    for (auto* finger : {&shape->_thumbRange, &shape->_indexRange, &shape->_middleRange, &shape->_ringRange, &shape->_littleRange})
        *finger = Verrin::Gestures::HandGestureSO::FingerRange(Verrin::Common::Range{min, max}, true);
    return Engine::Handle<Verrin::Gestures::HandGestureSO>(shape);
}
// 300 samples at 1000 per second on one channel make a clip of 0.3 s, the length the cooldown test
// reckons with.
Engine::Handle<Engine::AudioClip> Clip(const std::string& name) {
    return Engine::Handle<Engine::AudioClip>(Engine::AudioClip::Create(name, 300, 1, 1000));
}

// The player stands at the origin, head at 1.6 m looking along +z; the skull's eyes are 1 m ahead at
// head height and face the player.
class HandSignTest : public ReactionTest::SkullFixture {
protected:
    // The object is activated last, once the bindings, the settings and the injection are in
    // place, so the detection does not run on a half-built set-up. New settings or bindings belong
    // before that call.
    void SetUp() override {
        SkullFixture::SetUp();
        // The hand tests rely on a running XR loader. The flat-screen test stops this one and then
        // expects the same sign to draw nothing.
        Engine::XRManager::AddLoader("Test Loader");
        ASSERT_TRUE(Engine::XRManager::InitializeLoader());
        Engine::SceneObject* rig = Node("Rig");
        head = Node("Head", {0.0f, 1.6f, 0.0f}, rig);
        // Five metres to either side is far beyond the squared limit of 1.5 m², so neither hand
        // counts until Sign moves it.
        left = Node("Left Hand", {-5.0f, 0.0f, 0.0f}, rig);
        right = Node("Right Hand", {5.0f, 0.0f, 0.0f}, rig);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        user->SetRootTransform(&rig->transform());
        using Hand = Verrin::Scene::User::UserInfo::UserHand;
        Engine::Transform& l = left->transform();
        Engine::Transform& r = right->transform();
        // One transform serves as all four points of a hand, so moving or turning the node changes
        // whichever of them the detection reads.
        user->SetReferences(std::make_unique<Verrin::Scene::User::UserInfo::UserHead>(*user, *head, nullptr),
                            std::make_unique<Hand>(*user, InputSource::LeftHand, *left, l, l, l, l, nullptr),
                            std::make_unique<Hand>(*user, InputSource::RightHand, *right, r, r, r, r, nullptr));
        hands = std::make_shared<Verrin::Entities::UserEntities>();
        hands->LeftHand = EntityOf(left);
        hands->RightHand = EntityOf(right);
        curls = std::make_shared<Verrin::Input::Tests::ScriptedFingerCurls>();
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::shared_ptr<Verrin::Scene::User::IUserInfo>(user));
        container->Bind<Verrin::Entities::UserEntities>().FromInstance(hands);
        container->Bind<Verrin::Input::IFingerCurlsInput>().FromInstance(std::shared_ptr<Verrin::Input::IFingerCurlsInput>(curls));

        // The half turn makes the skull's forward axis run along -z, from z = 1 back to the player
        // at z = 0.
        object->transform().SetPositionAndRotation({0.0f, 1.6f, 1.0f}, Quaternion::Euler(0.0f, 180.0f, 0.0f));
        detection = object->AddComponent<SkullHandGestureDetection>();
        detection->_skull = skull;
        detection->_skullEyesForward = &object->transform();
        detection->_maxBonewickViewAngle = 60.0f;
        detection->_maxPlayerViewAngle = 30.0f;
        detection->_cooldown = 1.0f;
        // The two curl ranges, 0 to 0.2 and 0.8 to 1, do not overlap: a curl of 0 can only be the
        // open hand and 0.9 only the fist.
        SkullHandGestureDetection::GestureReaction open;
        open.Gesture = Shape("Open", 0.0f, 0.2f);
        open.ReactionClips = {Clip("Hello")};
        open.DurationRequired = 0.5f;
        SkullHandGestureDetection::GestureReaction fist;
        fist.Gesture = Shape("Fist", 0.8f, 1.0f);
        fist.ReactionClips = {Clip("Fist")};
        fist.DurationRequired = 0.5f;
        // The open hand stays at index 0, because the directional test edits that entry in place.
        detection->_gestureReactions = {open, fist};
        detection->_manyInARowReactions = {Clip("Enough")};
        container->Inject(*detection);
        // Clip names are recorded as lines start, so Said counts lines begun, not lines finished.
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        object->SetActive(true);
        Seconds(0.05f);
    }
    // The loader is set up through static calls and is not a member of the fixture, so it is reset
    // here to keep it from reaching the next test.
    void TearDown() override {
        Engine::XRManager::Reset();
        SkullFixture::TearDown();
    }

    // A hand `distance` metres in front of the skull's eyes, towards the player, with all its fingers at `curl`.
    void Sign(InputSource hand, float curl, float distance = 0.8f) {
        Engine::SceneObject* node = hand == InputSource::LeftHand ? left : right;
        // With the default distance the hand is at z = 0.2, a little in front of the player's
        // head. The rotation is left alone, so a test may turn the hand before or after signing.
        node->transform().SetPosition({hand == InputSource::LeftHand ? -0.05f : 0.05f, 1.6f, 1.0f - distance});
        curls->curls[hand].Values = {curl, curl, curl, curl, curl};
        curls->valid[hand] = true;
    }
    void Drop(InputSource hand) {
        (hand == InputSource::LeftHand ? left : right)->transform().SetPosition({0.0f, 0.8f, 0.0f});
    }
    int Said(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // Seconds until the skull starts `line`, or `limit`.
    float UntilSaid(const std::string& line, float limit) {
        // Comparing with the count at the start makes an earlier use of the same line not count.
        // Time moves in steps of 0.01 s, and a wait in which nothing is said returns no less than
        // the limit, which the tests read as silence.
        const int before = Said(line);
        float t = 0.0f;
        for (; t < limit && Said(line) == before; t += 0.01f) Engine::FrameLoop::Step(0.01f);
        return t;
    }

    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> hands;
    std::shared_ptr<Verrin::Input::Tests::ScriptedFingerCurls> curls;
    SkullHandGestureDetection* detection = nullptr;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(HandSignTest, ASignHeldForItsTimeDrawsItsLineAndTheFirstMatchingShapeWins) {
    Sign(InputSource::RightHand, 0.9f);
    // The 0.5 s hold and the 0.1 s delay before speaking give about 0.6 s, in the middle of the
    // two bounds.
    const float took = UntilSaid("Fist", 2.0f);
    EXPECT_GE(took, 0.5f) << "held for its duration first";
    EXPECT_LT(took, 0.7f) << "then said after the queued delay";
    EXPECT_EQ(Said("Hello"), 0);
}

// Distances from the eyes (squared limit 1.5 m²) and angles off their forward axis.
TEST_F(HandSignTest, OnlyAHandNearAndInFrontOfTheEyesCounts) {
    // The hand's own 0.05 m offset adds to the sideways value. Squared distances are about 1.44,
    // 1.69, 0.94 and 1.35 m², so only the second row fails on distance. The last is 1.05 m aside
    // at 0.5 m ahead, about 65° off the axis and over the limit of 60°; the third is about 35° off
    // and counts.
    const struct {
        float distance;
        float sideways;
        bool counts;
    } rows[] = {{1.2f, 0.0f, true}, {1.3f, 0.0f, false}, {0.8f, 0.5f, true}, {0.5f, 1.0f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.distance << " m, " << row.sideways << " m aside");
        Silence();
        // Longer than the 1 s cooldown, so a reaction in one row cannot hold back the next.
        Seconds(1.1f);
        lines.clear();
        Sign(InputSource::RightHand, 0.0f, row.distance);
        // Has to follow Sign, which sets the whole position and would wipe out the sideways shift.
        right->transform().SetPosition(right->transform().position() + Vector3(row.sideways, 0.0f, 0.0f));
        EXPECT_EQ(UntilSaid("Hello", 1.5f) < 1.5f, row.counts);
        Drop(InputSource::RightHand);
    }
}

TEST_F(HandSignTest, AHandThatHoldsSomethingOrAPlayerLookingAwayIsIgnored) {
    hands->RightHand.Add(IsGrabbingComponent(skullEntity));
    Sign(InputSource::RightHand, 0.0f);
    EXPECT_GE(UntilSaid("Hello", 1.5f), 1.5f) << "a holding hand";
    hands->RightHand.Remove<IsGrabbingComponent>();

    // No frame runs between freeing the hand and turning the head, so the sign cannot gather time
    // in between. 60° is twice the player's limit of 30°.
    head->transform().SetRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));
    EXPECT_GE(UntilSaid("Hello", 1.5f), 1.5f) << "looking away";
    head->transform().SetRotation(Quaternion::identity());
    // The hand has not moved since it was raised; turning the head back is all that is needed.
    EXPECT_LT(UntilSaid("Hello", 1.5f), 1.5f) << "looking back";
}

TEST_F(HandSignTest, TheRightHandWinsAndAChangeOrADropRestartsTheTiming) {
    // Both hands sign before the next frame, so the fist would fall due together with the open
    // hand if the left one were taken.
    Sign(InputSource::LeftHand, 0.9f, 0.9f);
    Sign(InputSource::RightHand, 0.0f);
    EXPECT_LT(UntilSaid("Hello", 1.5f), 1.5f);
    EXPECT_EQ(Said("Fist"), 0) << "the left hand's sign lost";
    Drop(InputSource::LeftHand);
    Drop(InputSource::RightHand);
    Silence();
    Seconds(1.1f);

    // Switched to another sign just before its time: timed again from the switch.
    Sign(InputSource::RightHand, 0.0f);
    Seconds(0.4f);
    Sign(InputSource::RightHand, 0.9f);
    // Had the 0.4 s already held been kept, the fist would need 0.1 s more plus the 0.1 s delay
    // and come after about 0.2 s.
    EXPECT_GE(UntilSaid("Fist", 2.0f), 0.5f);
    // The one greeting is from the first part of the test, as the recorded lines are not cleared
    // in between.
    EXPECT_EQ(Said("Hello"), 1);
    Drop(InputSource::RightHand);
    Silence();
    Seconds(1.1f);

    // Dropped just before its time and raised again: timed again.
    Sign(InputSource::RightHand, 0.9f);
    Seconds(0.4f);
    Drop(InputSource::RightHand);
    // Some frames must run with the hand down. Without them Sign would put it back before the
    // detection could notice the drop.
    Seconds(0.05f);
    Sign(InputSource::RightHand, 0.9f);
    EXPECT_GE(UntilSaid("Fist", 2.0f), 0.5f);
}

TEST_F(HandSignTest, ASignHeldThroughTheCooldownReactsAgainAsSoonAsItEnds) {
    Sign(InputSource::RightHand, 0.0f);
    UntilSaid("Hello", 1.5f);
    // The line (0.3 s) started 0.1 s after the reaction; the cooldown is 1 s.
    const float again = UntilSaid("Hello", 2.0f);
    // Each line follows its reaction by the same 0.1 s, so the delay cancels out and the gap is
    // the cooldown alone. A hold timed afresh after the cooldown would make it about 1.5 s.
    EXPECT_NEAR(again, 1.0f, 0.05f);
}

TEST_F(HandSignTest, QuickSignsInARowEarnTheSpecialLineAndStartTheCountOver) {
    // Equal ends leave no spread in how many signs are needed, so the test can count on the third.
    detection->_manyInARowRange = {2.0f, 2.0f};
    Sign(InputSource::RightHand, 0.0f);
    UntilSaid("Hello", 1.5f);
    UntilSaid("Hello", 2.0f);
    // Two greetings give a count of one, because the first sign has none before it to follow.
    EXPECT_EQ(detection->gesturesInARowCount(), 1);
    EXPECT_LT(UntilSaid("Enough", 2.0f), 2.0f) << "the third in a row";
    EXPECT_EQ(detection->gesturesInARowCount(), 0);
    // The special line took the place of a third greeting.
    EXPECT_EQ(Said("Hello"), 2);
    // Past the in-a-row time the count does not grow.
    Drop(InputSource::RightHand);
    // This wait must outlast the component's own in-a-row time, which SetUp leaves at its default.
    Seconds(11.0f);
    Sign(InputSource::RightHand, 0.0f);
    UntilSaid("Hello", 1.5f);
    EXPECT_EQ(detection->gesturesInARowCount(), 0);
}

TEST_F(HandSignTest, ADirectionalSignCountsOnlyWhenTheHandPointsItsWay) {
    // A reference into the component's own list, so the changes below reach the running detection.
    // Adding entries to the list while it is in use could leave it dangling.
    SkullHandGestureDetection::GestureReaction& open = detection->_gestureReactions[0];
    open.Directional.IsDirectional = true;
    open.Directional.HandForwardDirection = {0.0f, 0.0f, 1.0f};
    // The hand's forward along +z points at the skull; turned up, it points away.
    right->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    Sign(InputSource::RightHand, 0.0f);
    EXPECT_GE(UntilSaid("Hello", 1.5f), 1.5f);
    right->transform().SetRotation(Quaternion::identity());
    EXPECT_LT(UntilSaid("Hello", 1.5f), 1.5f);
    Silence();
    // Lets the cooldown from the last greeting run out, so that the next wait depends on the
    // direction alone.
    Seconds(1.1f);
    // A global direction: up.
    open.Directional.Type = SkullHandGestureDetection::DirectionType::Global;
    // The same turn that drew nothing above now draws the line. The stored direction is unchanged;
    // only the type that decides how it is read differs.
    right->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    EXPECT_LT(UntilSaid("Hello", 1.5f), 1.5f);
}

TEST_F(HandSignTest, OnAFlatScreenWithoutAnEmoteNoHandCounts) {
    Engine::XRManager::DeinitializeLoader();
    // A near, open hand that draws the greeting in the other tests, so the stopped loader is the
    // only difference.
    Sign(InputSource::RightHand, 0.0f);
    EXPECT_GE(UntilSaid("Hello", 1.5f), 1.5f);
}

} // namespace SkullHandGestureDetectionTests
