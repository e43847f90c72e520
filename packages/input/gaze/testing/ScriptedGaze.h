#pragma once
// A gaze ray scripted by tests: the ray it reports, whether it has one (not until set) and its level.
// Free of the test framework (the benchmarks use it too).
#include "packages/common/transforms/RayData.h"
#include "packages/input/gaze/IGazeRayInput.h"

namespace Verrin::Input::Tests {

class ScriptedGaze final : public IGazeRayInput {
public:
    void SubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler&) override {}
    bool TryGetData(Common::RayData& data) override {
        data = ray;
        return available;
    }
    GazeRayTrackingLevel GetTrackingLevel() const override { return level; }

    bool available = false;
    GazeRayTrackingLevel level = GazeRayTrackingLevel::Estimated;
    Common::RayData ray;
};

} // namespace Verrin::Input::Tests
