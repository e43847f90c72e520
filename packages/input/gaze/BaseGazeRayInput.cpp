/*
 * Answers a gaze request from the eyes first and from the head pose when that fails. TryGetData
 * records the outcome of TryGetGazeFromEyeTracking in _eyeTrackingWasValid, and the next call
 * reads that flag to choose between going on with the smoothing and starting afresh. The smoothing
 * therefore advances per request, not per frame, so asking for the ray changes state.
 */
#include "packages/input/gaze/BaseGazeRayInput.h"

#include <limits>

#include "engine/scene/Time.h"
#include "packages/common/transforms/RayDataExtensions.h"

namespace Verrin::Input {

bool BaseGazeRayInput::TryGetData(Common::RayData& localGazeRay) {
    if (TryGetGazeFromEyeTracking(localGazeRay)) {
        _eyeTrackingWasValid = true;
        return true;
    }
    _eyeTrackingWasValid = false;
    const Common::PoseData head =
        _poseAction != nullptr ? _poseAction->GetState(InputSource::Head) : Common::PoseData::IdentityLostTracking();
    if (head.LostTracking) {
        localGazeRay = Common::RayData();
        return false;
    }
    // The direction has length 5, not 1: a head at (1, 2, 3) facing +z gives origin (1, 2, 3) and
    // direction (0, 0, 5).
    localGazeRay = Common::RayData(head.Position, head.Forward() * 5.0f);
    return true;
}

// Goes by whether eye tracking runs, not by the last ray: the level stays Full while both eye rays
// are invalid and TryGetData answers from the head.
GazeRayTrackingLevel BaseGazeRayInput::GetTrackingLevel() const {
    if (_eyeTrackingInput != nullptr && _eyeTrackingInput->IsActive()) return GazeRayTrackingLevel::Full;
    if (_poseAction != nullptr && _poseAction->IsTracked(InputSource::Head)) return GazeRayTrackingLevel::Estimated;
    return GazeRayTrackingLevel::None;
}

bool BaseGazeRayInput::TryGetGazeFromEyeTracking(Common::RayData& rayData) {
    rayData = Common::RayData();
    if (_eyeTrackingInput == nullptr || !_eyeTrackingInput->IsActive()) return false;
    const EyeTrackingDataReadOnly& right = _eyeTrackingInput->GetData(Eye::Right);
    const EyeTrackingDataReadOnly& left = _eyeTrackingInput->GetData(Eye::Left);
    Common::RayData headSpace;
    if (left.RayValid() && right.RayValid()) {
        headSpace = Common::RayData::Lerp(left.Ray(), right.Ray(), 0.5f);
    } else if (left.RayValid()) {
        headSpace = left.Ray();
    } else if (right.RayValid()) {
        headSpace = right.Ray();
    } else {
        return false;
    }
    if (_poseAction == nullptr) return false;
    const Common::PoseData head = _poseAction->GetState(InputSource::Head);
    if (head.LostTracking) return false;

    if (_eyeTrackingWasValid) {
        const double now = Engine::Time::realtimeSinceStartupAsDouble();
        const float dt = static_cast<float>(now - _lastTimeUpdatedEyeTracking);
        _lastTimeUpdatedEyeTracking = now;
        _eyeTrackingDirectionSmoothed = Engine::Vector3::SmoothDamp(
            _eyeTrackingDirectionSmoothed, headSpace.Direction, _eyeTrackingDirectionVelocity,
            EyeTrackingDirectionSmoothTime, std::numeric_limits<float>::infinity(), dt);
        headSpace.Direction = _eyeTrackingDirectionSmoothed;
    } else {
        // Eye tracking has just come back: start the smoothing from here.
        _eyeTrackingDirectionSmoothed = headSpace.Direction;
        _eyeTrackingDirectionVelocity = Engine::Vector3::zero();
    }
    // Smoothing happens in head space, before this step, so a head turn moves the ray at once and
    // only eye movement is damped.
    rayData = Common::LocalToWorld(static_cast<Engine::Pose>(head), headSpace);
    return true;
}

} // namespace Verrin::Input
