#pragma once
// The gaze ray from eye tracking while it runs (both eyes' rays combined, the direction smoothed over
// EyeTrackingDirectionSmoothTime, placed by the head pose), else the head's forward axis times 5 from
// the head position. Nothing while the head pose has lost tracking. The level-changed event is part
// of the contract and never raised here.
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/math/Vector3.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/IGazeRayInput.h"

namespace Verrin::Input {

class BaseGazeRayInput : public IGazeRayInput {
public:
    static constexpr float EyeTrackingDirectionSmoothTime = 0.05f;

    BaseGazeRayInput(std::shared_ptr<IInputAction_Pose> poseAction, std::shared_ptr<IEyeTrackingInput> eyeTrackingInput)
        : _poseAction(std::move(poseAction)), _eyeTrackingInput(std::move(eyeTrackingInput)) {}

    void SubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Add(handler);
    }
    void UnsubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Remove(handler);
    }
    bool TryGetData(Common::RayData& localGazeRay) override;
    GazeRayTrackingLevel GetTrackingLevel() const override;

private:
    bool TryGetGazeFromEyeTracking(Common::RayData& rayData);

    std::shared_ptr<IInputAction_Pose> _poseAction;
    std::shared_ptr<IEyeTrackingInput> _eyeTrackingInput;
    Engine::Vector3 _eyeTrackingDirectionSmoothed;
    Engine::Vector3 _eyeTrackingDirectionVelocity;
    bool _eyeTrackingWasValid = false;
    double _lastTimeUpdatedEyeTracking = 0.0;
    Engine::CallbackList<void(InputSource, GazeRayTrackingLevel)> TrackingLevelChangedEvent;
};

} // namespace Verrin::Input
