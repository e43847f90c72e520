#pragma once
// Per-eye rays and states. GetData returns a reference into the producer's storage.
#include "engine/base/Delegate.h"
#include "packages/input/eye-tracking/EyeTrackingData.h"

namespace Verrin::Input {

using GazeTrackingLevelChangedHandler = Engine::Delegate<void(Eye eye, GazeTrackingLevel level)>;

class IEyeTrackingInput {
public:
    virtual ~IEyeTrackingInput() = default;
    virtual void SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) = 0;
    virtual void UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& handler) = 0;
    virtual bool IsSupported() const = 0;
    // Whether the two eye rays can be intersected for a focus point.
    virtual bool SupportsConvergence() const = 0;
    virtual bool IsActive() const = 0;
    // True on success.
    virtual bool StartEyeTracking() = 0;
    virtual bool StopEyeTracking() = 0;
    virtual const EyeTrackingDataReadOnly& GetData(Eye eye) const = 0;
    virtual GazeTrackingLevel GetGazeTrackingLevel(Eye eye) const = 0;
};

} // namespace Verrin::Input
