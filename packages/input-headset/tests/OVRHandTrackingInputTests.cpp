/*
 * Checks how OVRHandTrackingInput turns runtime hand states and skeletons into joint poses and
 * tracking levels, and how OVRFingerCurlsInput derives finger curls from a touch controller. Hand
 * tests need both skeletons registered and hand tracking enabled in the feed before Step(), which
 * advances the frame and then ticks the input. The tick raises the level events, while the joint
 * data is fetched afterwards through TryGetData, where modifiers get their turn to change it. The
 * curl tests have no tick: they advance the frame and ask for the state directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/testing/HeadsetFixture.h"
#include "packages/input-headset/OVRFingerCurlsInput.h"
#include "packages/input-headset/OVRHandTrackingInput.h"

namespace Verrin::Input {
namespace {

using Engine::HandBone;
using Engine::HandConfidence;
using Engine::HeadsetNode;
using Engine::Quaternion;
using Engine::Vector3;
using HeadsetTest::ExpectNear;
using HeadsetTest::ExpectSameRotation;
using J = HandJointType;

// Builds a made-up skeleton whose bones differ in y (bone 5 lies at 0.01), so that bones mixed up
// with each other do not share a position. A boneCount of 0 gives a skeleton of the right type
// with no bones, which the input refuses.
Engine::HeadsetSkeleton HandSkeleton(Engine::SkeletonType type, std::size_t boneCount = 24) {
    Engine::HeadsetSkeleton skeleton;
    skeleton.type = type;
    for (std::size_t i = 0; i < boneCount; ++i) {
        Engine::SkeletonBone bone;
        bone.id = static_cast<int16_t>(i);
        bone.pose.position = Vector3(0.01f, 0.002f * static_cast<float>(i), 0.003f);
        skeleton.bones.push_back(bone);
    }
    // The wrist and two index bones get round numbers the joint test can add up by hand. The check
    // on the count keeps a short skeleton from being indexed past its end.
    if (boneCount > static_cast<std::size_t>(HandBone::Index2)) {
        skeleton.bones[static_cast<std::size_t>(HandBone::WristRoot)].pose.position = Vector3::zero();
        skeleton.bones[static_cast<std::size_t>(HandBone::Index1)].pose.position = Vector3(0.1f, 0, 0);
        skeleton.bones[static_cast<std::size_t>(HandBone::Index2)].pose.position = Vector3(0.05f, 0, 0);
    }
    return skeleton;
}

// Records its calls and leaves a mark in the data it is given. The order list is shared between
// several modifiers and may be null when a test has no interest in the sequence; it is not owned
// and must outlive the modifier's last call.
class CountingModifier final : public IHandTrackingModifier {
public:
    CountingModifier(std::vector<int>* order, int name) : _order(order), _name(name) {}
    void Modify(Common::Hand hand, HandTrackingData& data) override {
        lastHand = hand;
        ++calls;
        if (_order != nullptr) _order->push_back(_name);
        // Adding to the value instead of setting it makes a second pass over the same data
        // visible: two calls would raise the tip by 2.
        data.Joints().IndexTip().Pose.position.y += 1.0f; // visible in what readers get
    }
    int calls = 0;
    Common::Hand lastHand = Common::Hand::Left;

private:
    std::vector<int>* _order;
    int _name;
};

class OVRHandTrackingTest : public HeadsetTest::HeadsetFixture {
protected:
    void SetUp() override {
        HeadsetFixture::SetUp();
        // The subscription stands before the first tick, so the first level of either hand is
        // recorded as a change too.
        hands.SubscribeTrackingLevelChangedEvent(HandTrackingLevelChangedHandler::FromLambda(
            this, [this](InputSource s, HandTrackingLevel level) { events.emplace_back(s, level); }));
    }
    void Skeletons() {
        // The input takes up neither hand until both skeletons are usable, so a test of one hand
        // still registers the two.
        Engine::HeadsetRuntime::SetSkeleton(HandSkeleton(Engine::SkeletonType::HandLeft));
        Engine::HeadsetRuntime::SetSkeleton(HandSkeleton(Engine::SkeletonType::HandRight));
    }
    // Feeds a hand that the runtime reports as tracked, mirrored in x for the left side. The
    // status and the node's positionTracked are separate inputs, so a test can feed a hand that is
    // tracked by status but has no tracked position.
    void Hand(bool left, HandConfidence confidence, bool positionTracked = true) {
        Engine::HeadsetHandState state;
        state.status = Engine::HeadsetHandState::HandTracked;
        state.handConfidence = confidence;
        state.handScale = 1.1f;
        (left ? Feed().leftHandState : Feed().rightHandState) = state;
        const HeadsetNode node = left ? HeadsetNode::HandLeft : HeadsetNode::HandRight;
        TrackNode(node, {left ? -0.2f : 0.2f, 1, 0.3f}, Quaternion::Euler(0, 30, 0));
        // Set after TrackNode, so that the caller's flag has the last word on the node.
        Feed().node(node).positionTracked = positionTracked;
    }
    void Step() {
        Frame();
        hands.Tick();
    }

    OVRHandTrackingInput hands;
    std::vector<std::pair<InputSource, HandTrackingLevel>> events;
};

using HandLevelEvents = std::vector<std::pair<InputSource, HandTrackingLevel>>;

TEST_F(OVRHandTrackingTest, LevelsFollowTheRuntimeAndHandsConvertOncePerFrame) {
    Feed().handTrackingEnabled = true;
    Skeletons();
    Hand(true, HandConfidence::High);
    auto modifier = std::make_shared<CountingModifier>(nullptr, 0);
    hands.AddModifier(modifier, 0);
    Step();
    // The right hand has no state at all, yet with hand tracking enabled its level is Lost; None
    // is kept for tracking that is switched off.
    EXPECT_EQ(events, (HandLevelEvents{{InputSource::LeftHand, HandTrackingLevel::High},
                              {InputSource::RightHand, HandTrackingLevel::Lost}}));

    bool valid = false;
    const HandTrackingDataReadOnly& first = hands.TryGetData(InputSource::LeftHand, valid);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(first.IsTracked());
    EXPECT_EQ(modifier->calls, 1);
    EXPECT_EQ(modifier->lastHand, Common::Hand::Left);
    const float tipY = first.Joints().IndexTip().Pose.position.y;
    const HandTrackingDataReadOnly& again = hands.TryGetData(InputSource::LeftHand, valid);
    EXPECT_TRUE(valid);
    // The same object is handed out within a frame, so a reference taken earlier stays in step
    // with later readers and the modifiers are not run again.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(modifier->calls, 1);
    EXPECT_FLOAT_EQ(again.Joints().IndexTip().Pose.position.y, tipY); // not modified twice

    hands.TryGetData(InputSource::RightHand, valid);
    EXPECT_FALSE(valid); // no state for that hand
    EXPECT_EQ(hands.GetTrackingLevel(InputSource::Head), HandTrackingLevel::None);
    hands.TryGetData(InputSource::Any, valid);
    EXPECT_FALSE(valid);

    // The state without a tracked hand position: Lost, still converted, tracked flag from the status.
    events.clear();
    Hand(true, HandConfidence::High, false);
    Hand(false, HandConfidence::Low);
    Step();
    EXPECT_EQ(events, (HandLevelEvents{{InputSource::LeftHand, HandTrackingLevel::Lost},
                              {InputSource::RightHand, HandTrackingLevel::Low}}));
    EXPECT_TRUE(hands.TryGetData(InputSource::LeftHand, valid).IsTracked());
    EXPECT_TRUE(valid);
    // One call from the first frame and one from this one. The right hand is tracked at Low but
    // was not asked for, and it added none.
    EXPECT_EQ(modifier->calls, 2);

    events.clear();
    Step();
    EXPECT_TRUE(events.empty()); // unchanged levels raise nothing

    // The feed still holds both hand states here, so it is the switch alone that takes the levels
    // to None and makes the data invalid.
    Feed().handTrackingEnabled = false;
    Step();
    EXPECT_EQ(events, (HandLevelEvents{{InputSource::LeftHand, HandTrackingLevel::None},
                              {InputSource::RightHand, HandTrackingLevel::None}}));
    hands.TryGetData(InputSource::LeftHand, valid);
    EXPECT_FALSE(valid);
    events.clear();
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(OVRHandTrackingTest, SkeletonsAreWaitedForAndIncompleteOnesRefused) {
    Feed().handTrackingEnabled = true;
    Hand(true, HandConfidence::High);
    Step();
    EXPECT_FALSE(hands.IsInitialized());
    // The hand is tracked at High, but without skeletons no level is raised either: events wait
    // for initialization just as the data does.
    EXPECT_TRUE(events.empty());

    Engine::LogCapture log;
    // The left skeleton is present but empty while the right one is complete; one bad hand is
    // enough to hold back the whole input.
    Engine::HeadsetRuntime::SetSkeleton(HandSkeleton(Engine::SkeletonType::HandLeft, 0));
    Engine::HeadsetRuntime::SetSkeleton(HandSkeleton(Engine::SkeletonType::HandRight));
    Step();
    Step();
    EXPECT_FALSE(hands.IsInitialized());
    // The refusal is logged once although two ticks meet the same skeleton.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    bool valid = true;
    hands.TryGetData(InputSource::LeftHand, valid);
    EXPECT_FALSE(valid);

    // Registering complete skeletons afterwards is enough to recover; the earlier refusal is not
    // final.
    Skeletons();
    Step();
    EXPECT_TRUE(hands.IsInitialized());
    hands.TryGetData(InputSource::LeftHand, valid);
    EXPECT_TRUE(valid);
}

TEST_F(OVRHandTrackingTest, ModifiersRunByOrderThenByAdding) {
    Feed().handTrackingEnabled = true;
    Skeletons();
    Hand(false, HandConfidence::High);
    std::vector<int> order;
    auto a = std::make_shared<CountingModifier>(&order, 1);
    auto b = std::make_shared<CountingModifier>(&order, 2);
    auto c = std::make_shared<CountingModifier>(&order, 3);
    // One modifier may be added more than once with different orders. Sorted, the entries are b at
    // -10, a and c at 0 in the order they were added, then b at 5, which gives 2, 1, 3, 2.
    hands.AddModifier(a, 0);
    hands.AddModifier(b, -10);
    hands.AddModifier(c, 0);
    hands.AddModifier(b, 5);
    Step();
    bool valid = false;
    hands.TryGetData(InputSource::RightHand, valid);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 2}));
    EXPECT_EQ(b->lastHand, Common::Hand::Right);

    hands.RemoveModifier(*b); // every entry of it
    order.clear();
    // A new frame is needed before asking again, since the hand already converted in the old frame
    // would be returned without running the modifiers.
    Step();
    hands.TryGetData(InputSource::RightHand, valid);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    // The test's pointer was the last owner: the input does not keep a modifier alive, so whoever
    // adds one must hold on to it for as long as it should run.
    c.reset(); // released without being removed: skipped, not called through a dangling pointer
    order.clear();
    Step();
    hands.TryGetData(InputSource::RightHand, valid);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(OVRHandTrackingTest, FixesAreTheirEulerAngles) {
    const std::pair<Quaternion, Vector3> fixes[] = {
        {OVRHandTrackingInput::_rightHandJointRotationFix, {0, 90, 0}},
        {OVRHandTrackingInput::_leftHandJointRotationFix, {180, 90, 0}},
        {OVRHandTrackingInput::_rightHandRootRotationFix, {0, -90, 0}},
        {OVRHandTrackingInput::_leftHandRootRotationFix, {0, 90, 180}},
        {OVRHandTrackingInput::_rightHandWristRotationFix, {0, -90, 0}},
        {OVRHandTrackingInput::_leftHandWristRotationFix, {180, 90, 0}},
    };
    for (const auto& [fix, euler] : fixes) ExpectSameRotation(fix, Quaternion::Euler(euler));
}

TEST_F(OVRHandTrackingTest, JointsChainFromTheWristInTheHandsFrame) {
    Feed().handTrackingEnabled = true;
    Skeletons();
    Hand(false, HandConfidence::High);
    Hand(true, HandConfidence::High);
    Step();
    bool valid = false;
    const HandTrackingDataReadOnly& right = hands.TryGetData(InputSource::RightHand, valid);
    ASSERT_TRUE(valid);

    // The root is the hand node's pose in the engine's convention, turned by the root fix.
    ExpectNear(right.RootPose().Position, Vector3(0.2f, 1, -0.3f));
    // Flipping z turns a rotation (x, y, z, w) into (-x, -y, z, w). The fed yaw of 30 degrees
    // therefore becomes -30 before the root fix is multiplied on from the right.
    const Quaternion yaw = Quaternion::Euler(0, 30, 0);
    ExpectSameRotation(right.RootPose().Rotation,
                       Quaternion(-yaw.x, -yaw.y, yaw.z, yaw.w) * OVRHandTrackingInput::_rightHandRootRotationFix);
    EXPECT_FLOAT_EQ(right.RootPose().Scale, 1.1f);

    // Bind positions are mirrored in x and laid out in the wrist's fixed frame; each bone from its parent.
    const HandJointsReadOnly& joints = right.Joints();
    ExpectNear(joints.Wrist().Pose.position, Vector3::zero());
    // The bind offset (0.1, 0, 0) is mirrored to (-0.1, 0, 0), and the wrist fix of -90 degrees
    // about y carries that to (0, 0, -0.1). The next bone adds its own 0.05 along the same line
    // and ends at -0.15, which would be -0.05 if it were not chained from its parent.
    ExpectNear(joints.IndexProximal().Pose.position, Vector3(0, 0, -0.1f));
    ExpectNear(joints.IndexIntermediate().Pose.position, Vector3(0, 0, -0.15f));
    // The right hand's two fixes are -90 and 90 degrees about y and cancel out, so the expected
    // wrist rotation is the identity.
    ExpectSameRotation(joints.Wrist().Pose.rotation, OVRHandTrackingInput::_rightHandWristRotationFix *
                                                         OVRHandTrackingInput::_rightHandJointRotationFix);

    for (InputSource source : {InputSource::LeftHand, InputSource::RightHand}) {
        SCOPED_TRACE(static_cast<int>(source));
        const HandJointsReadOnly& j = hands.TryGetData(source, valid).Joints();
        // These metacarpals are expected halfway between the wrist and their proximal joint, with
        // the wrist's rotation. For the right index finger that is halfway from (0, 0, 0) to (0,
        // 0, -0.1), so (0, 0, -0.05).
        const std::pair<J, J> metacarpals[] = {{J::IndexMetacarpal, J::IndexProximal},
                                               {J::MiddleMetacarpal, J::MiddleProximal},
                                               {J::RingMetacarpal, J::RingProximal}};
        for (const auto& [metacarpal, proximal] : metacarpals) {
            ExpectNear(j[metacarpal].Pose.position, (j.Wrist().Pose.position + j[proximal].Pose.position) * 0.5f);
            ExpectSameRotation(j[metacarpal].Pose.rotation, j.Wrist().Pose.rotation);
        }
    }
    const HandJointsReadOnly& left = hands.TryGetData(InputSource::LeftHand, valid).Joints();
    // Both left fixes are the same half turn, so applied one after the other they also come to the
    // identity rotation.
    ExpectSameRotation(left.Wrist().Pose.rotation, OVRHandTrackingInput::_leftHandWristRotationFix *
                                                       OVRHandTrackingInput::_leftHandJointRotationFix);
}

// The order of the members matters: curls is constructed from hands, and members are initialized
// in the order they are declared.
class OVRFingerCurlsTest : public HeadsetTest::HeadsetFixture {
protected:
    std::shared_ptr<OVRHandTrackingInput> hands = std::make_shared<OVRHandTrackingInput>();
    OVRFingerCurlsInput curls{hands};
};

TEST_F(OVRFingerCurlsTest, ControllersCurlFingersFromGripAndTouches) {
    struct Case {
        float grip;
        uint32_t touches;
        float thumb, index, others;
    };
    using T = Engine::HeadsetTouch;
    // Middle, ring and little finger follow the grip but do not go below 0.15, so a grip of 0.05
    // reads 0.15. The thumb takes that same value while it touches a stick, button or rest, and
    // the index finger takes the grip while it touches its trigger; without the touch they read 0.
    const Case cases[] = {
        {0.05f, T::PrimaryThumbstick, 0.15f, 0.0f, 0.15f},
        {0.6f, T::PrimaryIndexTrigger, 0.0f, 0.6f, 0.6f},
        {1.0f, T::One | T::PrimaryIndexTrigger, 1.0f, 1.0f, 1.0f},
        {0.4f, T::PrimaryThumbRest, 0.4f, 0.0f, 0.4f},
    };
    Feed().rightTouch.connected = true;
    TrackNode(HeadsetNode::HandRight, {0.2f, 1, 0.3f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grip);
        Feed().rightTouch.handTrigger = c.grip;
        Feed().rightTouch.touches = c.touches;
        Frame();
        bool valid = false;
        const FingerCurls& state = curls.TryGetState(InputSource::RightHand, valid);
        EXPECT_TRUE(valid);
        EXPECT_FLOAT_EQ(state.ThumbCurl(), c.thumb);
        EXPECT_FLOAT_EQ(state.IndexCurl(), c.index);
        EXPECT_FLOAT_EQ(state.MiddleCurl(), c.others);
        EXPECT_FLOAT_EQ(state.RingCurl(), c.others);
        EXPECT_FLOAT_EQ(state.LittleCurl(), c.others);
    }
    EXPECT_EQ(curls.GetTrackingLevel(InputSource::RightHand), FingerCurlsTrackingLevel::Partial);

    // An untracked controller keeps the last curls, marked invalid; other sources are never valid.
    Feed().node(HeadsetNode::HandRight).orientationTracked = false;
    Feed().node(HeadsetNode::HandRight).positionTracked = false;
    Frame();
    bool valid = true;
    // 0.4 is the grip of the last case, so a caller that ignores the valid flag sees the fingers
    // stand still instead of snapping open.
    EXPECT_FLOAT_EQ(curls.TryGetState(InputSource::RightHand, valid).MiddleCurl(), 0.4f);
    EXPECT_FALSE(valid);
    curls.TryGetState(InputSource::LeftHand, valid);
    EXPECT_FALSE(valid); // its controller is off
    valid = true;
    curls.TryGetState(InputSource::Head, valid);
    EXPECT_FALSE(valid);
}

// Resolves the curls by interface, so the container has to supply the constructor's hand tracking
// from the instance bound before.
TEST_F(OVRFingerCurlsTest, TheContainerBuildsTheCurlsOverTheBoundHandTracking) {
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<IHandTrackingInput, IModifiableHandTrackingInput>().FromInstance(hands);
    container->Bind<IFingerCurlsInput>().To<OVRFingerCurlsInput>().AsSingle();
    Feed().leftTouch.connected = true;
    TrackNode(HeadsetNode::HandLeft, {-0.2f, 1, 0.3f});
    Frame();
    bool valid = false;
    // No grip was set on the controller, so the ring finger reads the lower limit of 0.15.
    EXPECT_FLOAT_EQ(container->Resolve<IFingerCurlsInput>()->TryGetState(InputSource::LeftHand, valid).RingCurl(),
                    0.15f);
    EXPECT_TRUE(valid);
}

} // namespace
} // namespace Verrin::Input
