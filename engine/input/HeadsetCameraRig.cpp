/*
 * Builds any missing anchors when the rig wakes, then copies tracked node poses from the headset
 * runtime onto them at each update and notifies the listeners. Cloning relies on CopyFields and
 * OnAfterClone, which both go through SetAnchors.
 */
#include "engine/input/HeadsetCameraRig.h"

#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

Transform* MakeChild(const char* name, Transform& parent) { return &SceneObject::Create(name, &parent)->transform(); }

void Place(Transform* anchor, HeadsetNode node) {
    if (anchor == nullptr) return;
    const HeadsetNodeState& s = HeadsetRuntime::GetNodePoseStateRaw(node);
    // Position and rotation are tested separately, and an untracked one keeps its last value.
    // Negating z changes handedness: (1, 2, 3) becomes (1, 2, -3).
    if (s.positionTracked) anchor->SetLocalPosition(Vector3(s.pose.position.x, s.pose.position.y, -s.pose.position.z));
    if (s.orientationTracked) {
        const Quaternion q = s.pose.rotation;
        anchor->SetLocalRotation(Quaternion(-q.x, -q.y, q.z, q.w));
    }
}

void RegisterCopy() {
    // The static initializer runs once, however many rigs are constructed; the comma expression
    // gives it a value to store.
    static const bool registered = (ComponentTypes::Register<HeadsetCameraRig>(&HeadsetCameraRig::CopyFields), true);
    (void)registered;
}

} // namespace

HeadsetCameraRig::HeadsetCameraRig() { RegisterCopy(); }

void HeadsetCameraRig::SetAnchors(Transform* trackingSpace, Transform* centerEye, Transform* leftHand,
                                  Transform* rightHand) {
    _trackingSpace = trackingSpace;
    _centerEye = centerEye;
    _leftHand = leftHand;
    _rightHand = rightHand;
}

void HeadsetCameraRig::CopyFields(const HeadsetCameraRig& from, HeadsetCameraRig& to) {
    to.SetAnchors(from._trackingSpace.Get(), from._centerEye.Get(), from._leftHand.Get(), from._rightHand.Get());
}

void HeadsetCameraRig::OnAfterClone(const ComponentRemap& remap) {
    // Passes each anchor through the remap, so that the copy drives its own anchors and not those
    // of the source.
    SetAnchors(remap.Map(_trackingSpace.Get()), remap.Map(_centerEye.Get()), remap.Map(_leftHand.Get()),
               remap.Map(_rightHand.Get()));
}

void HeadsetCameraRig::Awake() {
    // The tracking space must come first, because the anchors below are made as its children.
    if (!_trackingSpace) _trackingSpace = MakeChild("TrackingSpace", transform());
    if (!_centerEye) _centerEye = MakeChild("CenterEyeAnchor", *_trackingSpace);
    if (!_leftHand) _leftHand = MakeChild("LeftHandAnchor", *_trackingSpace);
    if (!_rightHand) _rightHand = MakeChild("RightHandAnchor", *_trackingSpace);
}

void HeadsetCameraRig::UpdateAnchors() {
    Place(_centerEye.Get(), HeadsetNode::EyeCenter);
    Place(_leftHand.Get(), HeadsetNode::HandLeft);
    Place(_rightHand.Get(), HeadsetNode::HandRight);
    // Raised after all three placements, so listeners see this update's poses; exceptions go to
    // the log.
    _updatedAnchors.InvokeGuarded([this](const std::exception& e) { Log::Exception(e, this); }, *this);
}

} // namespace Engine
