#pragma once
// The flat screen's pose action: the camera stands in for the head and the hands, so every source reads
// the camera's pose in the rig's local space (zero velocities, tracked). It never notifies, so it keeps
// no history and its throw estimate is zero. The rig references are resolved at the first request;
// until the rig exists (or once it is gone) the pose reads as an untracked identity and resolving is
// tried again on the next request.
#include <functional>

#include "packages/input-monitor/CameraRigReferences.h"
#include "packages/input/actions/Base_InputAction_Pose.h"

namespace Verrin::Input {

class Monitor_InputAction_Pose : public Base_InputAction_Pose {
public:
    using CameraRigResolver = std::function<CameraRigReferences()>;

    explicit Monitor_InputAction_Pose(CameraRigResolver resolveCameraRig)
        : _resolveCameraRig(std::move(resolveCameraRig)) {}

    Common::PoseData GetState(InputSource inputSource) const override;
    // The hands and the head; not Any or None.
    bool IsTracked(InputSource inputSource) const override;
    InputSource LastSource() const override { return _lastSource; }

private:
    const CameraRigReferences* CameraRig() const;

    CameraRigResolver _resolveCameraRig;
    mutable CameraRigReferences _cameraRigReferences;
    InputSource _lastSource = InputSource::LeftHand;
};

} // namespace Verrin::Input
