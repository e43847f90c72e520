/*
 * Runs the gesture detection frame by frame against scripted tracking, finger curls and poses, and
 * compares the ordered calls that reach a recording locomotion mode. The fixture sets up a hand
 * that satisfies the start conditions, so a test spoils or changes inputs, runs frames and reads
 * the list again. A call list that stays the same is as much a result as a new entry, since it
 * shows that a gesture was kept or refused. The scripted services are shared with the component,
 * which therefore sees a changed value on the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/entities/HandEntity.h"
#include "game/snippets/hands/LocomotionGestureDetection.h"
#include "game/snippets/hands/tests/HandSnippetsTestSupport.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/PriorityComponentExtensions.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace LocomotionGestureDetectionTests {

namespace {

using namespace SnippetsTest;
using Engine::Quaternion;
using Verrin::Gestures::HandGestureSO;
using Snippets::LocomotionGestureDetection;
using Verrin::Entities::Entity;
using Verrin::Entities::PriorityComponentExtensions;
using Verrin::Entities::Components::Interaction::IsGrabbingComponent;
using Kinds = std::vector<std::string>;

// Curls for the test shape (index only, range 0.5..0.8): 0.65 matches fully, 0.824 resembles it by
// 0.88 (between the end and start limits), 0.2 is an open hand.
constexpr float Held = 0.65f;
constexpr float Loose = 0.824f;
constexpr float Open = 0.2f;

class LocomotionGestureTest : public SnippetScene {
protected:
    // Leaves the hand ready to start: unless a test changes something first, a single frame
    // produces one Start.
    void SetUp() override {
        SnippetScene::SetUp();
        LoadUser();
        gesture = std::make_unique<HandGestureSO>("Teleport shape");
        gesture->_indexRange = {{0.5f, 0.8f}, true};
        hand = Entity::CreateEmpty();
        hand.AddOrReplaceValue(InputSource::LeftHand);
        modeObject = Engine::SceneObject::Create("Mode");
        mode = modeObject->AddComponent<RecordingLocomotion>();
        manager->current = mode;
        pose->pose = Verrin::Common::PoseData(Vector3(0.1f, 1.2f, 0.3f), Quaternion::identity());

        // The object stays inactive until the setters have run, so the component is enabled with
        // its gesture, hand and services already in place.
        Engine::SceneObject* object = Inactive("Left Gesture");
        detection = object->AddComponent<LocomotionGestureDetection>();
        detection->SetLocomotionGesture(gesture.get());
        // The gap between the two limits is what the twist test relies on: 50 degrees is too much
        // to start (over 45) but not enough to cancel (under 60).
        detection->SetTeleportMaxTwistAngleToStart(45.0f);
        detection->SetTeleportMinTwistAngleToCancel(60.0f);
        detection->SetUserInfo(user);
        detection->SetHandEntity(hand);
        detection->SetLocomotionManager(manager);
        detection->SetFingerCurls(curls);
        detection->SetTeleportPoseAction(pose);
        detection->SetHandTrackingInput(tracking);
        object->SetActive(true);
        gestureObject = object;

        tracking->levels[InputSource::LeftHand] = HandTrackingLevel::High;
        PalmUp();
        tracking->SetThumbOut(InputSource::LeftHand, 0.05f);
        curls->SetAll(InputSource::LeftHand, Held);
    }

    // Palm up: the object's down points to the sky, its forward level.
    void PalmUp() { gestureObject->transform().SetRotation(Quaternion::Euler(0, 0, 180)); }
    // Half a turn away from PalmUp, so the twist is 180 degrees and lies beyond both the start and
    // the cancel limit.
    void PalmDown() { gestureObject->transform().SetRotation(Quaternion::identity()); }
    // The detection claims the hand by priority on its HandComponent; this holds only while that
    // claim is the highest one.
    bool HandClaimed() const { return PriorityComponentExtensions::IsHighestPriority<WildWeave::HandComponent>(hand, detection); }

    // Owned by the fixture, while the detection is handed the bare pointer; it has to stay alive
    // as long as frames run.
    std::unique_ptr<HandGestureSO> gesture;
    Entity hand;
    Engine::SceneObject* modeObject = nullptr;
    Engine::SceneObject* gestureObject = nullptr;
    RecordingLocomotion* mode = nullptr;
    LocomotionGestureDetection* detection = nullptr;
    std::shared_ptr<ScriptedLocomotionManager> manager = std::make_shared<ScriptedLocomotionManager>();
    std::shared_ptr<ScriptedFingerCurls> curls = std::make_shared<ScriptedFingerCurls>();
    std::shared_ptr<ScriptedPose> pose = std::make_shared<ScriptedPose>();
    std::shared_ptr<ScriptedHandTracking> tracking = std::make_shared<ScriptedHandTracking>();
};

// Follows one whole gesture: start, hold, commit. The expected position is the root's 2 plus the
// pose's 0.1 along x, with y and z unchanged because the root adds nothing there.
TEST_F(LocomotionGestureTest, ThePoseStartsTheModeWithTheTeleportPoseAndOpeningTheHandCommitsIt) {
    Frames(1);
    ASSERT_EQ(mode->Kinds(), Kinds{"Start"});
    // The teleport pose, relative to the user root at (2, 0, 0).
    EXPECT_EQ(mode->calls[0].Position, Vector3(2.1f, 1.2f, 0.3f));
    EXPECT_EQ(mode->calls[0].Source, InputSource::LeftHand);
    EXPECT_TRUE(HandClaimed());
    EXPECT_TRUE(detection->IsLocomotionActive());

    // A mode that is not continuous gets a single Start, however long the shape is held.
    Frames(3);
    EXPECT_EQ(mode->Kinds(), Kinds{"Start"});

    // A curl of 0.2 leaves the 0.5 to 0.8 range while the palm still faces up, and that
    // combination gives Stop and not Cancel.
    curls->SetAll(InputSource::LeftHand, Open);
    Frames(1);
    EXPECT_EQ(mode->Kinds(), (Kinds{"Start", "Stop"}));
    EXPECT_EQ(mode->calls[1].Controller, &detection->HandTransform());
    EXPECT_FALSE(HandClaimed());
    EXPECT_FALSE(detection->IsLocomotionActive());
}

TEST_F(LocomotionGestureTest, TurningThePalmOverCancelsAndTheNextStartMeasuresAgainstTheStartLimits) {
    // The frame after the start still measures against the start limits.
    Frames(2);
    // 50 degrees of twist: beyond the start limit but inside the cancel limit keeps it going.
    gestureObject->transform().SetRotation(Quaternion::Euler(0, 0, 130));
    Frames(1);
    EXPECT_EQ(mode->Kinds(), Kinds{"Start"});

    // The fingers still hold the shape here, so the palm alone ends the gesture, and it ends in
    // Cancel.
    PalmDown();
    Frames(1);
    EXPECT_EQ(mode->Kinds(), (Kinds{"Start", "Cancel"}));
    EXPECT_FALSE(HandClaimed());

    // The same 50 degrees (180 - 130) that kept the running gesture alive must not start a new
    // one, because after the cancel the 45 degree limit applies again.
    gestureObject->transform().SetRotation(Quaternion::Euler(0, 0, 130));
    Frames(2);
    EXPECT_EQ(mode->Kinds(), (Kinds{"Start", "Cancel"}));
}

// Checks both sides of the gap between the shape limits: a resemblance of 0.88 is too little to
// start from idle, yet enough to go on once a full match has started the mode.
TEST_F(LocomotionGestureTest, ALooseShapeKeepsARunningGestureButDoesNotStartOne) {
    curls->SetAll(InputSource::LeftHand, Loose);
    Frames(2);
    EXPECT_TRUE(mode->calls.empty());

    curls->SetAll(InputSource::LeftHand, Held);
    Frames(1);
    curls->SetAll(InputSource::LeftHand, Loose);
    Frames(3);
    EXPECT_EQ(mode->Kinds(), Kinds{"Start"});
    EXPECT_TRUE(detection->IsInLocomotionGesture());
}

TEST_F(LocomotionGestureTest, PointingTooFarUpOrClosingTheThumbDoesNotStart) {
    // Forward 30 degrees above the horizon, palm up: beyond the start range's 20.
    gestureObject->transform().SetRotation(Quaternion::Euler(-30, 0, 180));
    Frames(1);
    EXPECT_TRUE(mode->calls.empty());

    // The palm goes back to a valid pose first, which leaves the thumb distance (0.02 against the
    // 0.05 from SetUp) as the only thing that can prevent the start.
    PalmUp();
    tracking->SetThumbOut(InputSource::LeftHand, 0.02f);
    Frames(1);
    EXPECT_TRUE(mode->calls.empty());
}

// Each blocker is applied alone to a hand that is otherwise ready, then undone. The Start that
// follows the undo proves that the blocker, and no leftover of an earlier case, kept the mode
// idle.
TEST_F(LocomotionGestureTest, NothingHappensWhileHoldingAnObjectUntrackedOrWithoutAMode) {
    const std::vector<std::function<void()>> blockers = {
        [this] { hand.Add(IsGrabbingComponent(Entity::CreateEmpty())); },
        [this] { tracking->levels[InputSource::LeftHand] = HandTrackingLevel::None; },
        [this] { manager->current = nullptr; },
        [this] { curls->valid = false; },
    };
    for (std::size_t i = 0; i < blockers.size(); ++i) {
        blockers[i]();
        Frames(2);
        EXPECT_TRUE(mode->calls.empty()) << "blocker " << i;
        EXPECT_FALSE(detection->IsInLocomotionGesture()) << "blocker " << i;
        // Undo: a fresh hand and services for the next case.
        hand.Remove<IsGrabbingComponent>();
        // The undo resets all four inputs whichever blocker ran, so the cases need no matching
        // clean-up of their own.
        tracking->levels[InputSource::LeftHand] = HandTrackingLevel::High;
        manager->current = mode;
        curls->valid = true;
        ASSERT_NO_FATAL_FAILURE(Frames(1));
        // Fatal on purpose: if the mode did not start here, the later cases would begin from an
        // unknown state.
        ASSERT_EQ(mode->Kinds(), Kinds{"Start"}) << "blocker " << i;
        // Opening the hand for one frame ends the gesture. The held curls are then restored
        // without running a frame, so the next blocker is in place before the detection sees the
        // shape again.
        curls->SetAll(InputSource::LeftHand, Open);
        Frames(1);
        curls->SetAll(InputSource::LeftHand, Held);
        mode->calls.clear();
    }
}

// A continuous mode receives a Start on each frame, and its position argument carries the hand's
// forward direction. A yaw of 90 degrees turns forward from (0, 0, 1) to (1, 0, 0), the value
// expected in all three calls.
TEST_F(LocomotionGestureTest, AContinuousModeIsStartedEveryFrameWithTheHandsForwardUntilTheThumbCloses) {
    mode->continuous = true;
    left->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(3);
    ASSERT_EQ(mode->Kinds(), (Kinds{"Start", "Start", "Start"}));
    for (const LocomotionCall& call : mode->calls) EXPECT_EQ(call.Position, Vector3(1, 0, 0));
    // The continuous path passes a different controller from the detection's own hand transform,
    // which the teleport test sees in its Stop.
    EXPECT_NE(mode->calls[0].Controller, &detection->HandTransform());

    tracking->SetThumbOut(InputSource::LeftHand, 0.0f);
    Frames(1);
    // The thumb stops the mode, then the ended gesture takes the path with the palm still up.
    EXPECT_EQ(mode->Kinds(), (Kinds{"Start", "Start", "Start", "Stop", "Stop"}));
    // Both stops belong to the frame in which the thumb closed; later frames add nothing to the
    // five calls.
    Frames(2);
    EXPECT_EQ(mode->calls.size(), 5u);
}

// Recognising the gesture and acting on it are separate: with the hand claimed elsewhere at
// priority 10, the shape is still reported, but the mode gets no call and locomotion does not
// count as active.
TEST_F(LocomotionGestureTest, AHigherClaimOnTheHandKeepsTheModeIdle) {
    int other = 0;
    // The address of the local stands for a foreign owner of the claim.
    PriorityComponentExtensions::SetPriority<WildWeave::HandComponent>(hand, 10, &other);
    Frames(2);
    EXPECT_TRUE(detection->IsInLocomotionGesture());
    EXPECT_TRUE(mode->calls.empty());
    EXPECT_FALSE(detection->IsLocomotionActive());
}

} // namespace

namespace {

// The entity lacks the InputSource value that SetUp gives the normal hand, so the component cannot
// tell which hand it serves.
TEST_F(LocomotionGestureTest, AHandEntityWithoutAnInputSourceIsReportedAndStaysIdle) {
    // Has to exist before the object is activated, since the error is expected on activation and
    // not in a later frame.
    Engine::LogCapture log;
    Engine::SceneObject* object = Inactive("Unnamed Hand Gesture");
    auto* bare = object->AddComponent<LocomotionGestureDetection>();
    bare->SetLocomotionGesture(gesture.get());
    bare->SetUserInfo(user);
    bare->SetHandEntity(Entity::CreateEmpty());
    bare->SetLocomotionManager(manager);
    bare->SetFingerCurls(curls);
    bare->SetHandTrackingInput(tracking);
    // The fixture's own detection would start the shared mode on the first frame; with it switched
    // off, a recorded call could only come from the component under test.
    detection->sceneObject().SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no input source"));
    Frames(2);
    EXPECT_TRUE(mode->calls.empty());
}

} // namespace

} // namespace LocomotionGestureDetectionTests
