#pragma once
// The headset runtime's camera rig: a tracking-space object with anchors for the centre eye and the two
// hands. Early every frame it places each anchor at its node's pose (converted from the runtime's
// convention to the engine's: position (x, y, -z), rotation (-x, -y, z, w)) while the node is tracked,
// then raises updatedAnchors. The anchors are made when the rig wakes, unless set before (SetAnchors,
// for a rig authored in a template with its camera and hands under the anchors). A copy of the rig
// takes the copied anchors of its own tree.
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Engine {

class HeadsetCameraRig : public SceneComponent {
public:
    static constexpr int ExecutionOrder = -10000;

    Transform* trackingSpace() const { return _trackingSpace.Get(); }
    Transform* centerEyeAnchor() const { return _centerEye.Get(); }
    Transform* leftHandAnchor() const { return _leftHand.Get(); }
    Transform* rightHandAnchor() const { return _rightHand.Get(); }

    CallbackList<void(HeadsetCameraRig&)>& updatedAnchors() noexcept { return _updatedAnchors; }

    HeadsetCameraRig();
    // Editor data: the tracking space and its three anchors; a null one is made as the rig wakes.
    void SetAnchors(Transform* trackingSpace, Transform* centerEye, Transform* leftHand, Transform* rightHand);

    // Places the anchors now (Update does it every frame).
    void UpdateAnchors();

    void Awake() override;
    void Update() override { UpdateAnchors(); }

    static void CopyFields(const HeadsetCameraRig& from, HeadsetCameraRig& to);

protected:
    void OnAfterClone(const ComponentRemap& remap) override;

private:
    Handle<Transform> _trackingSpace, _centerEye, _leftHand, _rightHand;
    CallbackList<void(HeadsetCameraRig&)> _updatedAnchors;
};

} // namespace Engine
