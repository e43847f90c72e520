/*
 * Turns the runtime's hand states and skeletons into posed hand joints, with the work split
 * between Tick and TryGetData. Tick reads the skeletons once, then stores each hand's raw state
 * and level and marks its joints as not converted. The first TryGetData after that runs
 * ConvertHandData and the modifiers, and later calls return the stored result. Both sides share
 * the two HandSlot members, and no data is valid until a tick has read both skeletons.
 */
#include "packages/input-headset/OVRHandTrackingInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Pose.h"
#include "packages/input-headset/ConvertOVRInputSources.h"

namespace Verrin::Input {

using Engine::HandBone;
using Engine::HeadsetRuntime;
using Engine::Pose;
using Engine::Quaternion;
using Engine::Vector3;
using Convert = ConvertOVRInputSources;

namespace {

// ConvertHandData indexes the skeleton's bones without a check; it relies on ReadSkeleton having
// refused anything shorter than this.
constexpr std::size_t HandBoneCount = static_cast<std::size_t>(HandBone::Max);

// Carries a local pose into its parent's space: the offset is turned by the parent before it is
// added. With a parent at (1, 0, 0) whose rotation takes z to x, a local (0, 0, 2) lands at (3, 0,
// 0).
Pose Apply(const Pose& parent, const Pose& local) {
    return Pose(parent.position + parent.rotation * local.position, parent.rotation * local.rotation);
}

} // namespace

void OVRHandTrackingInput::AddModifier(Engine::Ref<IHandTrackingModifier> modifier, int order) {
    if (modifier.IsNull()) return;
    // Entries whose modifier is gone are dropped here, so they do not pile up as modifiers come
    // and go.
    std::erase_if(_modifiers, [](const OrderedModifier& m) { return m.Modifier.IsNull(); });
    const OrderedModifier entry{std::move(modifier), order};
    // upper_bound keeps the list sorted and equal orders in the sequence of their adding: a new 5
    // among 0, 5, 5, 10 goes in just before the 10.
    _modifiers.insert(std::upper_bound(_modifiers.begin(), _modifiers.end(), entry), entry);
}

void OVRHandTrackingInput::RemoveModifier(const IHandTrackingModifier& modifier) {
    std::erase_if(_modifiers, [&](const OrderedModifier& m) { return m.Modifier.IsNull() || m.Modifier.Get() == &modifier; });
}

HandTrackingLevel OVRHandTrackingInput::GetTrackingLevel(InputSource inputSource) const {
    if (inputSource == InputSource::LeftHand) return _left.trackingLevel;
    if (inputSource == InputSource::RightHand) return _right.trackingLevel;
    return HandTrackingLevel::None;
}

const HandTrackingDataReadOnly& OVRHandTrackingInput::TryGetData(InputSource inputSource, bool& isValid) const {
    HandSlot& hand = inputSource == InputSource::RightHand ? _right : _left;
    isValid = false;
    // Lost is let through on purpose of the level test: a hand whose state was read but whose
    // position is not tracked is still converted and reported valid.
    if (!_isInitialized || !IsHand(inputSource) || hand.trackingLevel == HandTrackingLevel::None) return hand.handData;
    if (hand.jointsConverted) {
        isValid = true;
        return hand.handData;
    }
    // The state read failed this tick, so the caller gets the joints of an earlier conversion,
    // marked not valid.
    if (!hand.handStateValid) return hand.handData;
    const bool left = inputSource == InputSource::LeftHand;
    // Every joint and the root are written anew from the runtime's data, so what modifiers changed
    // in an earlier frame does not add up.
    ConvertHandData(hand.handState, hand.skeleton, hand.handData, left);
    // Set before the modifiers run: one that requests the same hand gets the stored data instead
    // of starting another conversion without end.
    hand.jointsConverted = true;
    const Common::Hand which = left ? Common::Hand::Left : Common::Hand::Right;
    // By index: a modifier may add or remove modifiers while it runs.
    for (std::size_t i = 0; i < _modifiers.size(); ++i)
        if (IHandTrackingModifier* modifier = _modifiers[i].Modifier.Get()) modifier->Modify(which, hand.handData);
    isValid = true;
    return hand.handData;
}

void OVRHandTrackingInput::Tick() {
    // Only the levels change here. The slots keep their old state and joints, which TryGetData
    // refuses while the level is None, and the skeletons stay read for when tracking is enabled
    // again.
    if (!HeadsetRuntime::IsHandTrackingEnabled()) {
        SetLevel(InputSource::LeftHand, _left, HandTrackingLevel::None);
        SetLevel(InputSource::RightHand, _right, HandTrackingLevel::None);
        return;
    }
    // Both skeletons are needed before either hand is followed; until then the levels stay at
    // their initial None. If only the right one fails, the left is read again too.
    if (!_isInitialized) {
        if (!ReadSkeleton(Engine::SkeletonType::HandLeft, _left.skeleton)) return;
        if (!ReadSkeleton(Engine::SkeletonType::HandRight, _right.skeleton)) return;
        _isInitialized = true;
    }
    GetHandState(InputSource::LeftHand, _left);
    _left.jointsConverted = false;
    GetHandState(InputSource::RightHand, _right);
    _right.jointsConverted = false;
}

bool OVRHandTrackingInput::ReadSkeleton(Engine::SkeletonType type, Engine::HeadsetSkeleton& skeleton) {
    // A skeleton the runtime cannot give yet is no error: nothing is logged and the next tick asks
    // again.
    if (!HeadsetRuntime::GetSkeleton(type, skeleton)) return false;
    if (skeleton.bones.size() >= HandBoneCount) return true;
    // One flag serves both hands, so at most one refusal is logged per object rather than one per
    // frame.
    if (!_skeletonRefusalLogged) {
        _skeletonRefusalLogged = true;
        Engine::Log::Error("OVRHandTrackingInput: the " +
                           std::string(type == Engine::SkeletonType::HandLeft ? "left" : "right") +
                           " hand skeleton has " + std::to_string(skeleton.bones.size()) + " bones, " +
                           std::to_string(HandBoneCount) + " are needed; hand tracking waits for a complete one.");
    }
    return false;
}

void OVRHandTrackingInput::GetHandState(InputSource inputSource, HandSlot& hand) {
    hand.handStateValid = HeadsetRuntime::GetHandState(Convert::ConvertToHand(inputSource), hand.handState);
    const HandTrackingLevel level =
        hand.handStateValid ? GetHandTrackingLevel(inputSource, hand.handState) : HandTrackingLevel::Lost;
    SetLevel(inputSource, hand, level);
}

HandTrackingLevel OVRHandTrackingInput::GetHandTrackingLevel(InputSource inputSource,
                                                             const Engine::HeadsetHandState& state) {
    if (!HeadsetRuntime::GetNodePositionTracked(Convert::ConvertToNode(inputSource))) return HandTrackingLevel::Lost;
    return state.handConfidence == Engine::HandConfidence::High ? HandTrackingLevel::High : HandTrackingLevel::Low;
}

void OVRHandTrackingInput::SetLevel(InputSource inputSource, HandSlot& hand, HandTrackingLevel level) {
    if (hand.trackingLevel == level) return;
    // Stored first, so a handler that queries the level sees the one it is being told about.
    hand.trackingLevel = level;
    TrackingLevelChangedEvent.Invoke(inputSource, level);
}

void OVRHandTrackingInput::ConvertHandData(const Engine::HeadsetHandState& state,
                                           const Engine::HeadsetSkeleton& skeleton, HandTrackingData& data,
                                           bool isLeft) {
    const Pose node = Convert::ToPose(
        HeadsetRuntime::GetNodePoseStateRaw(isLeft ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight)
            .pose,
        false);
    data.SetIsTracked((state.status & Engine::HeadsetHandState::HandTracked) != 0);
    data.RootPose() = Common::PoseScale(node.position,
                                        node.rotation * (isLeft ? _leftHandRootRotationFix : _rightHandRootRotationFix),
                                        state.handScale);

    // Position and rotation both go through FlipX, which keeps the two halves of the pose in the
    // same convention.
    const auto local = [&](HandBone bone) {
        const auto i = static_cast<std::size_t>(bone);
        return Pose(Convert::FlipX(skeleton.bones[i].pose.position), Convert::FlipX(state.boneRotations[i]));
    };
    HandJoints& joints = data.Joints();
    // Each link's parent is the link before it, so the list must run from the base of the finger
    // to its tip.
    const auto chain = [&](const Pose& parent, std::initializer_list<std::pair<HandJointType, HandBone>> links) {
        Pose previous = parent;
        for (const auto& [joint, bone] : links) {
            previous = Apply(previous, local(bone));
            joints[joint].Pose = previous;
        }
    };
    // The index, middle and ring metacarpals are not taken from a bone: they sit halfway between
    // wrist and proximal joint with the wrist's rotation. A wrist at (0, 0, 0) and a proximal at
    // (0, 0, 0.08) give (0, 0, 0.04). Both joints must be placed before the call.
    const auto metacarpal = [&](HandJointType joint, HandJointType proximal) {
        joints[joint].Pose =
            Pose((joints.Wrist().Pose.position + joints[proximal].Pose.position) * 0.5f, joints.Wrist().Pose.rotation);
    };

    Pose wrist = Apply(Pose::identity(), local(HandBone::WristRoot));
    // Multiplied from the right, the fix turns the wrist about its own axes and leaves its
    // position. The fingers start from this pose, so it turns their offsets as well.
    wrist.rotation = wrist.rotation * (isLeft ? _leftHandWristRotationFix : _rightHandWristRotationFix);
    joints.Wrist().Pose = wrist;

    using J = HandJointType;
    using B = HandBone;
    // Thumb0 has no joint in the model, but its offset and rotation still carry the rest of the
    // thumb.
    const Pose thumb0 = Apply(wrist, local(B::Thumb0));
    chain(thumb0, {{J::ThumbMetacarpal, B::Thumb1},
                   {J::ThumbProximal, B::Thumb2},
                   {J::ThumbDistal, B::Thumb3},
                   {J::ThumbTip, B::ThumbTip}});
    chain(wrist, {{J::IndexProximal, B::Index1},
                  {J::IndexIntermediate, B::Index2},
                  {J::IndexDistal, B::Index3},
                  {J::IndexTip, B::IndexTip}});
    metacarpal(J::IndexMetacarpal, J::IndexProximal);
    chain(wrist, {{J::MiddleProximal, B::Middle1},
                  {J::MiddleIntermediate, B::Middle2},
                  {J::MiddleDistal, B::Middle3},
                  {J::MiddleTip, B::MiddleTip}});
    metacarpal(J::MiddleMetacarpal, J::MiddleProximal);
    chain(wrist, {{J::RingProximal, B::Ring1},
                  {J::RingIntermediate, B::Ring2},
                  {J::RingDistal, B::Ring3},
                  {J::RingTip, B::RingTip}});
    metacarpal(J::RingMetacarpal, J::RingProximal);
    // The little finger does have a metacarpal bone, so its joint comes from the chain and not
    // from a midpoint.
    chain(wrist, {{J::LittleMetacarpal, B::Pinky0},
                  {J::LittleProximal, B::Pinky1},
                  {J::LittleIntermediate, B::Pinky2},
                  {J::LittleDistal, B::Pinky3},
                  {J::LittleTip, B::PinkyTip}});

    // Must come last, when all joints are placed: metacarpal copies the wrist joint's rotation, so
    // fixing the wrist earlier would give those joints the fix twice. Positions do not change.
    const Quaternion jointFix = isLeft ? _leftHandJointRotationFix : _rightHandJointRotationFix;
    for (int32_t j = 0; j < HandJointsReadOnly::JointCount; ++j)
        joints[j].Pose.rotation = joints[j].Pose.rotation * jointFix;
}

} // namespace Verrin::Input
