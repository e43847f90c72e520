#pragma once
// No gaze: TryGetData is false with a zero ray, level None, no events.
#include "packages/input/gaze/IGazeRayInput.h"

namespace Verrin::Input {

class EmptyGazeRayInput final : public IGazeRayInput {
public:
    void SubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler&) override {}
    bool TryGetData(Common::RayData& localGazeRay) override {
        localGazeRay = Common::RayData();
        return false;
    }
    GazeRayTrackingLevel GetTrackingLevel() const override { return GazeRayTrackingLevel::None; }
};

} // namespace Verrin::Input
