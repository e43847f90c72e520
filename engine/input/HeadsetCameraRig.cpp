#include "engine/input/HeadsetCameraRig.h"

#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

Transform* MakeChild(const char* name, Transform& parent) { return &SceneObject::Create(name, &parent)->transform(); }

void Place(Transform* anchor, HeadsetNode node) {
    if (anchor == nullptr) return;
    const HeadsetNodeState& s = HeadsetRuntime::GetNodePoseStateRaw(node);
    if (s.positionTracked) anchor->SetLocalPosition(Vector3(s.pose.position.x, s.pose.position.y, -s.pose.position.z));
    if (s.orientationTracked) {
        const Quaternion q = s.pose.rotation;
        anchor->SetLocalRotation(Quaternion(-q.x, -q.y, q.z, q.w));
    }
}

} // namespace

void HeadsetCameraRig::Awake() {
    if (!_trackingSpace) _trackingSpace = MakeChild("TrackingSpace", transform());
    if (!_centerEye) _centerEye = MakeChild("CenterEyeAnchor", *_trackingSpace);
    if (!_leftHand) _leftHand = MakeChild("LeftHandAnchor", *_trackingSpace);
    if (!_rightHand) _rightHand = MakeChild("RightHandAnchor", *_trackingSpace);
}

void HeadsetCameraRig::UpdateAnchors() {
    Place(_centerEye.Get(), HeadsetNode::EyeCenter);
    Place(_leftHand.Get(), HeadsetNode::HandLeft);
    Place(_rightHand.Get(), HeadsetNode::HandRight);
    _updatedAnchors.InvokeGuarded([this](const std::exception& e) { Log::Exception(e, this); }, *this);
}

} // namespace Engine
