/*
 * Reads tracked poses from the headset runtime and converts them to engine axes. Every read goes
 * through State, which yields null for an invalid device, and the getter then returns false with
 * its output untouched. Validity is worked out on each call, so a device kept by the caller
 * follows the active loader as it comes and goes.
 */
#include "engine/input/XRInputDevices.h"

#include <optional>

#include "engine/core/MainThread.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"

namespace Engine {

namespace {

std::optional<HeadsetNode> RuntimeNode(XRNode node) {
    switch (node) {
    case XRNode::LeftEye: return HeadsetNode::EyeLeft;
    case XRNode::RightEye: return HeadsetNode::EyeRight;
    case XRNode::CenterEye: return HeadsetNode::EyeCenter;
    case XRNode::Head: return HeadsetNode::Head;
    case XRNode::LeftHand: return HeadsetNode::HandLeft;
    case XRNode::RightHand: return HeadsetNode::HandRight;
    default: return std::nullopt;
    }
}

const HeadsetNodeState* State(const XRInputDevice& device) {
    if (!device.isValid()) return nullptr;
    // The isValid check above guarantees that the node maps, so the optional can be dereferenced.
    return &HeadsetRuntime::GetNodePoseStateRaw(*RuntimeNode(device.node()));
}

} // namespace

bool XRInputDevice::isValid() const {
    WW_ASSERT_MAIN_THREAD("XRInputDevice::isValid");
    return _bound && XRManager::activeLoader() != nullptr && RuntimeNode(_node).has_value();
}

bool XRInputDevice::TryGetIsTracked(bool& tracked) const {
    const HeadsetNodeState* s = State(*this);
    if (s == nullptr) return false;
    tracked = s->positionTracked && s->orientationTracked;
    return true;
}

bool XRInputDevice::TryGetDevicePosition(Vector3& position) const {
    const HeadsetNodeState* s = State(*this);
    if (s == nullptr) return false;
    // The z axis is flipped, so a runtime position of (1, 2, 3) becomes (1, 2, -3).
    position = Vector3(s->pose.position.x, s->pose.position.y, -s->pose.position.z);
    return true;
}

bool XRInputDevice::TryGetDeviceRotation(Quaternion& rotation) const {
    const HeadsetNodeState* s = State(*this);
    if (s == nullptr) return false;
    const Quaternion q = s->pose.rotation;
    // The same flip for a rotation negates x and y and keeps z and w; change it only together with
    // the position.
    rotation = Quaternion(-q.x, -q.y, q.z, q.w);
    return true;
}

XRInputDevice XRInputDevices::GetDeviceAtXRNode(XRNode node) { return XRInputDevice(node); }

} // namespace Engine
