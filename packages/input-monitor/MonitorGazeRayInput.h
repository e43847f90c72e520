#pragma once
// The flat screen's gaze: from the camera (the pose action's head) along its forward axis, 5 long, in
// the rig's space. The level is always Full and its event is never raised.
#include <memory>

#include "engine/core/CallbackList.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/gaze/IGazeRayInput.h"

namespace Verrin::Input {

class MonitorGazeRayInput : public IGazeRayInput {
public:
    static constexpr float RayLength = 5.0f;

    explicit MonitorGazeRayInput(std::shared_ptr<IInputAction_Pose> poseAction);

    void SubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Add(handler);
    }
    void UnsubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler& handler) override {
        TrackingLevelChangedEvent.Remove(handler);
    }
    // False with a zero ray while the head pose has lost tracking.
    bool TryGetData(Common::RayData& localGazeRay) override;
    GazeRayTrackingLevel GetTrackingLevel() const override { return GazeRayTrackingLevel::Full; }

private:
    std::shared_ptr<IInputAction_Pose> _poseAction;
    Engine::CallbackList<void(InputSource, GazeRayTrackingLevel)> TrackingLevelChangedEvent;
};

} // namespace Verrin::Input
