/*
 * Maps input sources to the headset runtime's controller masks, hands and nodes and back, and
 * mirrors runtime poses into the engine's handedness. The functions share no state and can be
 * called in any order. The two controller mask conversions answer None for whatever they do not
 * know, while the hand and node conversions throw for values they do not list. Some mappings merge
 * several values, so converting there and back need not return the starting value.
 */
#include "packages/input-headset/ConvertOVRInputSources.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Input {

using Engine::HeadsetController;
using Engine::HeadsetHand;
using Engine::HeadsetNode;

uint32_t ConvertOVRInputSources::Convert(InputSource inputSource) noexcept {
    switch (inputSource) {
    case InputSource::LeftHand: return HeadsetController::LTouch;
    case InputSource::RightHand: return HeadsetController::RTouch;
    case InputSource::Any: return HeadsetController::All;
    // Head ends up here too, since it has no controller.
    default: return HeadsetController::None;
    }
}

InputSource ConvertOVRInputSources::Convert(uint32_t controller) noexcept {
    // Compares the whole mask instead of testing bits, so LTouch combined with another
    // controller's bit gives None unless the mask equals All.
    switch (controller) {
    case HeadsetController::All: return InputSource::Any;
    case HeadsetController::LTouch: return InputSource::LeftHand;
    case HeadsetController::RTouch: return InputSource::RightHand;
    default: return InputSource::None;
    }
}

HeadsetHand ConvertOVRInputSources::ConvertToHand(InputSource inputSource) {
    switch (inputSource) {
    case InputSource::LeftHand: return HeadsetHand::HandLeft;
    case InputSource::RightHand: return HeadsetHand::HandRight;
    case InputSource::Head:
    case InputSource::Any:
    // Listed without a default, so only a value outside the enumeration reaches the throw, and
    // compilers can warn when a new enumerator is not handled.
    case InputSource::None: return HeadsetHand::None;
    }
    throw Engine::ArgumentOutOfRangeException("inputSource");
}

HeadsetNode ConvertOVRInputSources::ConvertToNode(InputSource inputSource) {
    switch (inputSource) {
    case InputSource::LeftHand: return HeadsetNode::HandLeft;
    case InputSource::RightHand: return HeadsetNode::HandRight;
    case InputSource::Head: return HeadsetNode::Head;
    case InputSource::Any:
    case InputSource::None: return HeadsetNode::None;
    }
    throw Engine::ArgumentOutOfRangeException("inputSource");
}

HeadsetNode ConvertOVRInputSources::ConvertToNode(HeadsetHand hand) {
    switch (hand) {
    case HeadsetHand::None: return HeadsetNode::None;
    case HeadsetHand::HandLeft: return HeadsetNode::HandLeft;
    case HeadsetHand::HandRight: return HeadsetNode::HandRight;
    }
    throw Engine::ArgumentOutOfRangeException("hand");
}

InputSource ConvertOVRInputSources::Convert(HeadsetNode node) {
    switch (node) {
    case HeadsetNode::EyeCenter:
    // Two nodes share this result: EyeCenter becomes Head, and ConvertToNode turns that into the
    // Head node, not back into EyeCenter.
    case HeadsetNode::Head: return InputSource::Head;
    case HeadsetNode::HandLeft: return InputSource::LeftHand;
    case HeadsetNode::HandRight: return InputSource::RightHand;
    case HeadsetNode::None:
    case HeadsetNode::EyeLeft:
    case HeadsetNode::EyeRight:
    case HeadsetNode::TrackerZero:
    case HeadsetNode::TrackerOne:
    case HeadsetNode::TrackerTwo:
    case HeadsetNode::TrackerThree:
    case HeadsetNode::DeviceObjectZero:
    case HeadsetNode::Count: return InputSource::None;
    // Leaves the switch and so reaches the throw, unlike the trackers, which give None.
    case HeadsetNode::TrackedKeyboard: break;
    }
    throw Engine::ArgumentOutOfRangeException("node");
}

Engine::Pose ConvertOVRInputSources::ToPose(const Engine::Pose& pose, bool flipX) {
    // Position and rotation must be mirrored along the same axis or they would no longer match.
    // Position (1, 2, 3) becomes (-1, 2, 3) here and (1, 2, -3) below; the two results differ by a
    // half turn about Y.
    if (flipX) return Engine::Pose(FlipX(pose.position), FlipX(pose.rotation));
    return Engine::Pose(FlipZ(pose.position), FlipZ(pose.rotation));
}

} // namespace Verrin::Input
