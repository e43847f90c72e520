#pragma once
// No eye tracking: unsupported, never active, all-zero data (no valid ray), level None.
#include "packages/input/eye-tracking/IEyeTrackingInput.h"

namespace Verrin::Input {

class EmptyEyeTrackingInput final : public IEyeTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler&) override {}
    bool IsSupported() const override { return false; }
    bool SupportsConvergence() const override { return false; }
    bool IsActive() const override { return false; }
    bool StartEyeTracking() override { return false; }
    bool StopEyeTracking() override { return false; }
    const EyeTrackingDataReadOnly& GetData(Eye) const override {
        static const EyeTrackingData data;
        return data;
    }
    GazeTrackingLevel GetGazeTrackingLevel(Eye) const override { return GazeTrackingLevel::None; }
};

} // namespace Verrin::Input
