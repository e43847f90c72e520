/*
 * Computes the camera's pose relative to the rig at each request, looking the two transforms up
 * through a resolver and caching them.
 */
#include "packages/input-monitor/Monitor_InputAction_Pose.h"

namespace Verrin::Input {

const CameraRigReferences* Monitor_InputAction_Pose::CameraRig() const {
    // An incomplete result is stored as well; it fails the check again next time, which triggers
    // another attempt.
    if (!_cameraRigReferences.IsComplete() && _resolveCameraRig) _cameraRigReferences = _resolveCameraRig();
    return _cameraRigReferences.IsComplete() ? &_cameraRigReferences : nullptr;
}

Common::PoseData Monitor_InputAction_Pose::GetState(InputSource) const {
    const CameraRigReferences* references = CameraRig();
    if (references == nullptr) return Common::PoseData::IdentityLostTracking();
    const Engine::Transform& rig = *references->Rig;
    const Engine::Transform& camera = *references->Camera;
    // Undoing the rig's rotation first leaves the local one: a rig at 90 degrees about y and a
    // camera at 120 give 30.
    return Common::PoseData(rig.InverseTransformPoint(camera.position()),
                            Engine::Quaternion::Inverse(rig.rotation()) * camera.rotation());
}

bool Monitor_InputAction_Pose::IsTracked(InputSource inputSource) const {
    return IsHand(inputSource) || inputSource == InputSource::Head;
}

} // namespace Verrin::Input
