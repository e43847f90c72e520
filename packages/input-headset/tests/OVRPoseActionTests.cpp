/*
 * Drives the raw pose action and the teleport pose action with a simulated headset and checks the
 * poses they return and report. A test fills the feed with runtime values, calls Frame to start a
 * new frame, then either ticks the raw action, which notifies listeners and updates the hand
 * velocity estimate, or polls with GetState. Expected values are in the engine's axes, whose z
 * runs opposite to the runtime's. The fixtures hold the actions and the recorded notifications, so
 * within one test the order of frames, reads and ticks decides what a velocity is measured
 * against.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/testing/HeadsetFixture.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/input-headset/OVR_InputAction_Pose.h"
#include "packages/input-headset/OVR_InputAction_TeleportPose.h"

namespace Verrin::Input {
namespace {

using Engine::HeadsetNode;
using Engine::Quaternion;
using Engine::Vector3;
using HeadsetTest::ExpectNear;
using HeadsetTest::ExpectSameRotation;

// Keeps its own copy of the pose, because the handler receives only a reference that need not
// outlive the call.
struct Report {
    InputSource source;
    Common::PoseData pose;
};

class OVRPoseActionTest : public HeadsetTest::HeadsetFixture {
protected:
    // Takes the interface so that the raw and the teleport action can both be recorded. The two
    // vectors grow together: index i in senders and in reports belongs to the same notification.
    void Listen(IInputAction_Pose& action) {
        action.SubscribeOnChange(PoseInputChangeHandler::FromLambda(
            this, [this](IInputAction_Pose& sender, InputSource s, const Common::PoseData& pose) {
                senders.push_back(&sender);
                reports.push_back({s, pose});
            }));
    }
    // A tracked hand at a runtime position, turned about the runtime's y axis.
    void TrackedHand(bool left, Vector3 position, float yaw, Engine::HandConfidence confidence, bool tracked = true) {
        TrackNode(left ? HeadsetNode::HandLeft : HeadsetNode::HandRight, position, Quaternion::Euler(0, yaw, 0));
        Engine::HeadsetHandState state;
        // With tracked false the node still has a valid pose and only the hand's status flag is
        // cleared, which separates a hand lost by the hand tracker from a node that is gone.
        state.status = tracked ? Engine::HeadsetHandState::HandTracked : 0u;
        state.handConfidence = confidence;
        (left ? Feed().leftHandState : Feed().rightHandState) = state;
    }

    OVR_InputAction_Pose pose;
    std::vector<Report> reports;
    std::vector<IInputAction_Pose*> senders;
};

TEST_F(OVRPoseActionTest, ControllersReportConvertedRuntimePosesEveryFrameWhilePresent) {
    Listen(pose);
    Feed().leftTouch.connected = true;
    TrackNode(HeadsetNode::HandLeft, {1, 2, 3}, {0.1f, 0.2f, 0.3f, 0.9f});
    Feed().node(HeadsetNode::HandLeft).velocity = {0.1f, 0.2f, 0.3f};
    Feed().node(HeadsetNode::HandLeft).angularVelocity = {0.4f, 0.5f, 0.6f};
    TrackNode(HeadsetNode::HandRight, {0, 1, 0}); // tracked, but its controller is off
    Frame();
    pose.Tick();
    Frame();
    pose.Tick(); // unchanged, reported all the same

    // Two ticks give two reports, both for the left hand. The right node is tracked too, but
    // without a connected controller it adds none.
    ASSERT_EQ(reports.size(), 2u);
    for (const Report& r : reports) {
        EXPECT_EQ(r.source, InputSource::LeftHand);
        // Changing between the two axis systems only flips signs, so exact comparison works here:
        // z for a position, x and y for a quaternion.
        EXPECT_EQ(r.pose.Position.AsVector3(), Vector3(1, 2, -3));
        EXPECT_EQ(r.pose.Rotation, Quaternion(-0.1f, -0.2f, 0.3f, 0.9f));
        EXPECT_EQ(r.pose.Velocity.AsVector3(), Vector3(0.1f, 0.2f, -0.3f));
        EXPECT_EQ(r.pose.AngularVelocity.AsVector3(), Vector3(-0.4f, 0.5f, 0.6f));
        EXPECT_FALSE(r.pose.LostTracking);
    }
    EXPECT_EQ(pose.LastSource(), InputSource::LeftHand);
    // IsTracked looks at the node and not at the controller, so the right hand counts as tracked
    // although it was never reported. The head's node was not set up in this test.
    EXPECT_TRUE(pose.IsTracked(InputSource::RightHand));
    EXPECT_FALSE(pose.IsTracked(InputSource::Head));
    EXPECT_TRUE(pose.GetState(InputSource::Head).LostTracking);

    // Sources without a node read an untracked zero pose instead of failing.
    for (InputSource s : {InputSource::Any, InputSource::None}) {
        EXPECT_FALSE(pose.IsTracked(s));
        const Common::PoseData state = pose.GetState(s);
        EXPECT_TRUE(state.LostTracking);
        EXPECT_EQ(state.Position.AsVector3(), Vector3::zero());
    }

    // Both flags are cleared while the controller stays connected, so the missing report comes
    // from the node alone.
    Feed().node(HeadsetNode::HandLeft).orientationTracked = false;
    Feed().node(HeadsetNode::HandLeft).positionTracked = false;
    Frame();
    pose.Tick();
    EXPECT_EQ(reports.size(), 2u); // an absent hand is not reported
}

TEST_F(OVRPoseActionTest, TrackedHandsAreTurnedByTheRootFixAndEstimateTheirOwnVelocity) {
    Listen(pose);
    Feed().handTrackingEnabled = true;
    Feed().rightHand.connected = true;
    Feed().node(HeadsetNode::HandRight).velocity = {5, 5, 5}; // the runtime's own is not used for hands
    const float dt = FrameDelta;
    // One full frame: place the hand, start the frame, tick, return the newest report. It relies
    // on the tick adding a report; without one, back() would hand out the previous step's pose.
    const auto step = [&](Vector3 position, float yaw, Engine::HandConfidence confidence, bool tracked = true) {
        TrackedHand(false, position, yaw, confidence, tracked);
        Frame();
        pose.Tick();
        return reports.back().pose;
    };
    using Engine::HandConfidence;

    Common::PoseData first = step({0, 1, 0}, 0, HandConfidence::High);
    // The hand is fed with no turn of its own, so what remains in the reported rotation is the fix
    // itself.
    ExpectSameRotation(first.Rotation, OVR_InputAction_Pose::_rightHandRootRotationFix);
    EXPECT_EQ(first.Velocity.AsVector3(), Vector3::zero()); // no previous tracked read
    EXPECT_FALSE(first.LostTracking);

    Common::PoseData second = step({0.02f, 1, 0}, 2, HandConfidence::High);
    ExpectNear(second.Velocity, Vector3(0.02f / dt, 0, 0));
    // 2 degrees about the runtime's y is -2 degrees about the engine's.
    ExpectNear(second.AngularVelocity, Vector3(0, -2.0f * Engine::Mathf::Deg2Rad / dt, 0), 1e-3f);

    // The hand has moved 0.08 since the second step. Differencing this frame would give 0.08 / dt,
    // four times the velocity that is expected to stay.
    Common::PoseData lowConfidence = step({0.1f, 1, 0}, 2, HandConfidence::Low);
    ExpectNear(lowConfidence.Velocity, second.Velocity); // kept from the last confident frame

    // The node is still tracked here and only the status flag is missing, yet that is enough to
    // zero the velocity and to make IsTracked false.
    Common::PoseData gap = step({0.12f, 1, 0}, 2, HandConfidence::High, false);
    EXPECT_TRUE(gap.LostTracking);
    EXPECT_EQ(gap.Velocity.AsVector3(), Vector3::zero());
    EXPECT_FALSE(pose.IsTracked(InputSource::RightHand));

    // From 0.12 to 0.14 would give 0.02 / dt, but the position read during the gap must not serve
    // as a starting point.
    Common::PoseData back = step({0.14f, 1, 0}, 2, HandConfidence::High);
    EXPECT_FALSE(back.LostTracking);
    EXPECT_EQ(back.Velocity.AsVector3(), Vector3::zero()); // first frame after the gap

    // Two tracked reads in a row exist again, so the estimate resumes: 0.18 - 0.14 = 0.04 over one
    // frame.
    Common::PoseData after = step({0.18f, 1, 0}, 2, HandConfidence::High);
    ExpectNear(after.Velocity, Vector3(0.04f / dt, 0, 0));
    EXPECT_TRUE(pose.IsTracked(InputSource::RightHand));

    // The same orientation reported with the opposite sign is no turn.
    const Quaternion turned = Quaternion::Euler(0, 2, 0);
    TrackNode(HeadsetNode::HandRight, {0.18f, 1, 0}, Quaternion(-turned.x, -turned.y, -turned.z, -turned.w));
    Frame();
    pose.Tick();
    ExpectNear(reports.back().pose.AngularVelocity, Vector3::zero(), 1e-3f);

    // Frozen time (a pause at time scale 0) keeps the last estimate instead of an endless speed.
    const Vector3 beforePause = reports.back().pose.Velocity;
    Engine::Time::SetTimeScale(0.0f);
    step({0.5f, 1, 0}, 2, HandConfidence::High);
    Engine::Time::SetTimeScale(1.0f);
    ExpectNear(reports.back().pose.Velocity, beforePause);

    // Polling never refreshes the estimate.
    TrackedHand(false, {1, 1, 0}, 2, HandConfidence::High);
    Frame();
    ExpectNear(pose.GetState(InputSource::RightHand).Velocity, reports.back().pose.Velocity);
}

TEST_F(OVRPoseActionTest, AHandBackFromAGapOrFromControllersStartsItsVelocityAtZero) {
    Listen(pose);
    Feed().handTrackingEnabled = true;
    Feed().rightHand.connected = true;
    // Hand and controller both stay connected for the whole test, so handTrackingEnabled alone
    // chooses between them.
    Feed().rightTouch.connected = true;
    using Engine::HandConfidence;
    // As in a running frame: the scene's updates read the pose before the kernel ticks it.
    const auto frame = [&](bool read) {
        Frame();
        // The result is dropped because only the side effect matters: if a read stored its pose as
        // the previous one, the tick after it would difference the pose with itself and get zero.
        if (read) pose.GetState(InputSource::RightHand);
        pose.Tick();
    };
    // Both passes use the same action, so the second begins with the history left by the first and
    // not with a fresh object.
    for (bool read : {false, true}) {
        SCOPED_TRACE(read ? "read before the tick" : "tick only");
        const auto step = [&](Vector3 position) {
            TrackedHand(false, position, 0, HandConfidence::High);
            frame(read);
        };
        step({0, 1, 0});
        step({0.02f, 1, 0});
        // Makes sure the hand really has a velocity before it disappears; otherwise the zero
        // checks below would pass without proving anything.
        ASSERT_GT(reports.back().pose.Velocity.AsVector3().x, 0.5f);

        // Gone for a while (the runtime stops tracking its node), then back somewhere else.
        Feed().node(HeadsetNode::HandRight).orientationTracked = false;
        Feed().node(HeadsetNode::HandRight).positionTracked = false;
        // Several ticks pass without a read, even in the second pass, so the tick by itself has to
        // notice that the hand is gone.
        for (int i = 0; i < 3; ++i) frame(false);
        EXPECT_FALSE(pose.IsTracked(InputSource::RightHand));
        // A stale start at 0.02 would give 0.48 / FrameDelta here, a large false throw speed.
        step({0.5f, 1, 0});
        EXPECT_EQ(reports.back().pose.Velocity.AsVector3(), Vector3::zero());
        step({0.52f, 1, 0});
        ExpectNear(reports.back().pose.Velocity, Vector3(0.02f / FrameDelta, 0, 0));

        // Controllers picked up, then put down: the first tracked-hand frame has nothing to difference with.
        Feed().handTrackingEnabled = false;
        // The controller's position and its 40 degree tilt both differ from the hand's.
        // Differencing with this pose (0.9 to 0.54) or with the last hand pose (0.52 to 0.54)
        // would give a speed other than zero.
        TrackNode(HeadsetNode::HandRight, {0.9f, 1.2f, 0.1f}, Quaternion::Euler(40, 0, 0));
        frame(read);
        Feed().handTrackingEnabled = true;
        step({0.54f, 1, 0});
        EXPECT_EQ(reports.back().pose.Velocity.AsVector3(), Vector3::zero());
        EXPECT_EQ(reports.back().pose.AngularVelocity.AsVector3(), Vector3::zero());
        step({0.56f, 1, 0});
    }
}

TEST_F(OVRPoseActionTest, AHandWithoutAStateCountsAsUntracked) {
    Feed().handTrackingEnabled = true;
    Feed().leftHand.connected = true;
    TrackNode(HeadsetNode::HandLeft, {0, 1, 0});
    Listen(pose);
    Frame();
    pose.Tick();
    // A report still arrives, unlike for an absent controller: the node is tracked and the hand
    // connected, but the pose is marked as lost.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].pose.LostTracking);
    EXPECT_FALSE(pose.IsTracked(InputSource::LeftHand));
}

class OVRTeleportPoseTest : public OVRPoseActionTest {
protected:
    // Separate from the base fixture's pose, which the teleport tests do not use. Shared with the
    // teleport action, so a test can tick or read it directly and compare.
    std::shared_ptr<OVR_InputAction_Pose> raw = std::make_shared<OVR_InputAction_Pose>();
    std::shared_ptr<Common::TransformClass> controllerOffset = std::make_shared<Common::TransformClass>();
    std::shared_ptr<Common::TransformClass> handOffset = std::make_shared<Common::TransformClass>();
    // Must stay below the three pointers: members are built in declaration order, and this one
    // takes them in its constructor.
    OVR_InputAction_TeleportPose teleport{raw, controllerOffset, handOffset};

    // Gives the head and both hands the same rotation and starts the frame itself, so a caller can
    // poll straight away.
    void Controllers(Quaternion runtimeRotation) {
        Feed().leftTouch.connected = true;
        Feed().rightTouch.connected = true;
        TrackNode(HeadsetNode::HandLeft, {-0.2f, 1, 0.3f}, runtimeRotation);
        TrackNode(HeadsetNode::HandRight, {0.2f, 1, 0.3f}, runtimeRotation);
        TrackNode(HeadsetNode::Head, {0, 1.6f, 0}, runtimeRotation);
        Frame();
    }
};

TEST_F(OVRTeleportPoseTest, ControllerOffsetsLieInTheHandsFrameMirroredForTheLeftHand) {
    // The hands are turned so that an offset added along the world's x instead of the hand's own x
    // would miss the expected position.
    Controllers(Quaternion::Euler(10, 40, 0));
    controllerOffset->SetPosition({0.1f, 0, 0});
    for (InputSource hand : {InputSource::LeftHand, InputSource::RightHand}) {
        SCOPED_TRACE(static_cast<int>(hand));
        const Common::PoseData base = raw->GetState(hand);
        const Common::PoseData aimed = teleport.GetState(hand);
        const Vector3 handX = base.Rotation * Vector3::right();
        ExpectNear(aimed.Position - base.Position, handX * (hand == InputSource::LeftHand ? -0.1f : 0.1f));
        ExpectSameRotation(aimed.Rotation, base.Rotation);
        EXPECT_EQ(aimed.Velocity.AsVector3(), base.Velocity.AsVector3());
    }
    // The head has no offset: the raw pose as it is.
    const Common::PoseData head = teleport.GetState(InputSource::Head);
    const Common::PoseData rawHead = raw->GetState(InputSource::Head);
    EXPECT_EQ(head.Position.AsVector3(), rawHead.Position.AsVector3());
    EXPECT_EQ(head.Rotation, rawHead.Rotation);
}

TEST_F(OVRTeleportPoseTest, TheLeftHandsOffsetRotationIsTheMirrorImageOfTheRightHands) {
    // Mirroring across the hand's x axis negates the x of every direction the offset turns to: a turn
    // to the right becomes a turn to the left, a tilt up stays a tilt up.
    for (const Vector3 euler : {Vector3(0, 30, 0), Vector3(20, 0, 0), Vector3(20, 30, 10), Vector3(-35, 120, 60)}) {
        SCOPED_TRACE(::testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
        const Engine::Pose offset({0.1f, 0.05f, 0.2f}, Quaternion::Euler(euler));
        const Engine::Pose mirrored = OVR_InputAction_TeleportPose::MirrorOffset(offset);
        const auto mirror = [](Vector3 v) { return Vector3(-v.x, v.y, v.z); };
        ExpectNear(mirrored.position, mirror(offset.position));
        // Forward and up both lie in the mirror plane, and together they fix the whole rotation.
        // For a 30 degree turn about y, forward (0.5, 0, 0.87) must become (-0.5, 0, 0.87).
        ExpectNear(mirrored.rotation * Vector3::forward(), mirror(offset.rotation * Vector3::forward()));
        ExpectNear(mirrored.rotation * Vector3::up(), mirror(offset.rotation * Vector3::up()));
    }

    Controllers(Quaternion::identity());
    controllerOffset->SetRotation(Quaternion::Euler(0, 30, 0));
    const Vector3 right = teleport.GetState(InputSource::RightHand).Forward();
    const Vector3 left = teleport.GetState(InputSource::LeftHand).Forward();
    // Sine of 30 degrees is 0.5, so this proves that the offset was applied; with no turn, both x
    // values would be zero and the mirror check would pass anyway.
    EXPECT_GT(right.x, 0.4f);
    ExpectNear(left, Vector3(-right.x, right.y, right.z));
}

TEST_F(OVRTeleportPoseTest, TrackedHandsAimFromThePointerPoseWithTheHandOffset) {
    Feed().handTrackingEnabled = true;
    Feed().leftHand.connected = true;
    TrackNode(HeadsetNode::HandLeft, {-0.2f, 1, 0.3f});
    Engine::HeadsetHandState state; // not tracked: the aim still never reports lost tracking
    state.pointerPose = Engine::Pose({-0.1f, 1.2f, 0.4f}, Quaternion::Euler(0, 20, 0));
    Feed().leftHandState = state;
    controllerOffset->SetPosition({5, 5, 5}); // not used while hands are tracked
    handOffset->SetPosition({0.1f, 0, 0});
    Frame();

    const Common::PoseData aimed = teleport.GetState(InputSource::LeftHand);
    // The runtime rotation is about y only, so converting it to the engine's axes just negates y;
    // x and z are zero.
    const Quaternion pointer = Quaternion(0, -Quaternion::Euler(0, 20, 0).y, 0, Quaternion::Euler(0, 20, 0).w);
    ExpectSameRotation(aimed.Rotation, pointer);
    // The base is the pointer position with z flipped, not the node at (-0.2, 1, 0.3). The hand
    // offset of 0.1 becomes -0.1 for the left hand and is turned by the pointer's rotation.
    ExpectNear(aimed.Position, Vector3(-0.1f, 1.2f, -0.4f) + pointer * Vector3(-0.1f, 0, 0));
    EXPECT_FALSE(aimed.LostTracking);
    EXPECT_EQ(aimed.Velocity.AsVector3(), Vector3::zero());
    EXPECT_TRUE(raw->GetState(InputSource::LeftHand).LostTracking);
}

TEST_F(OVRTeleportPoseTest, AHandWithoutAStateThisFrameKeepsItsOwnLastPointer) {
    Feed().handTrackingEnabled = true;
    Engine::HeadsetHandState left, right;
    left.pointerPose = Engine::Pose({-0.3f, 1.1f, 0.2f}, Quaternion::identity());
    right.pointerPose = Engine::Pose({0.3f, 1.4f, 0.6f}, Quaternion::identity());
    Feed().leftHandState = left;
    Feed().rightHandState = right;
    Frame();
    // Also reads the left hand once while it has a state, so that there is a last pointer to keep.
    ExpectNear(teleport.GetState(InputSource::LeftHand).Position, Vector3(-0.3f, 1.1f, -0.2f));

    Feed().leftHandState.reset();
    Frame();
    // This read must come between the two left-hand reads: a single remembered pointer shared by
    // both hands would now hold the right hand's.
    ExpectNear(teleport.GetState(InputSource::RightHand).Position, Vector3(0.3f, 1.4f, -0.6f));
    // Read after the right hand: still the left hand's own pointer, not the right's.
    ExpectNear(teleport.GetState(InputSource::LeftHand).Position, Vector3(-0.3f, 1.1f, -0.2f));
}

TEST_F(OVRTeleportPoseTest, NotificationsAndTrackingAreTheRawActions) {
    Listen(teleport);
    Controllers(Quaternion::identity());
    raw->Tick();
    ASSERT_EQ(reports.size(), 2u);
    // Listeners added to the teleport action see the raw action as sender, and the raw pose
    // without an offset. The tick goes to raw, not to teleport.
    EXPECT_EQ(senders[0], raw.get());
    EXPECT_EQ(reports[0].pose.Position.AsVector3(), raw->GetState(InputSource::LeftHand).Position.AsVector3());
    // The right hand is reported after the left within the same tick, so it is the last source.
    EXPECT_EQ(teleport.LastSource(), InputSource::RightHand);
    EXPECT_TRUE(teleport.IsTracked(InputSource::LeftHand));

    Vector3 velocity, angular;
    teleport.GetEstimatedPeakVelocities(InputSource::RightHand, velocity, angular);
    EXPECT_EQ(velocity, Vector3::zero());

    // Without offsets both modes pass the base pose through.
    OVR_InputAction_TeleportPose bare(raw, nullptr, nullptr);
    EXPECT_EQ(bare.GetState(InputSource::RightHand).Position.AsVector3(),
              raw->GetState(InputSource::RightHand).Position.AsVector3());
    // The offsets may be null, but the pose action may not.
    EXPECT_THROW(OVR_InputAction_TeleportPose(nullptr, nullptr, nullptr), Engine::ArgumentNullException);
}

} // namespace
} // namespace Verrin::Input
