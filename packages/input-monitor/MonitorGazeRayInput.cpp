/*
 * Turns the head pose of a required, non-null pose action into a gaze ray, and fails with an empty
 * ray when that pose is lost.
 */
#include "packages/input-monitor/MonitorGazeRayInput.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Input {

MonitorGazeRayInput::MonitorGazeRayInput(std::shared_ptr<IInputAction_Pose> poseAction)
    : _poseAction(std::move(poseAction)) {
    if (_poseAction == nullptr) throw Engine::ArgumentNullException("poseAction");
}

bool MonitorGazeRayInput::TryGetData(Common::RayData& localGazeRay) {
    const Common::PoseData head = _poseAction->GetState(InputSource::Head);
    if (head.LostTracking) {
        localGazeRay = Common::RayData();
        return false;
    }
    // The length is carried by the direction: forward (0, 0, 1) gives (0, 0, 5).
    localGazeRay = Common::RayData(head.Position, head.Forward() * RayLength);
    return true;
}

} // namespace Verrin::Input
