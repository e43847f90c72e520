#pragma once
// Where the player looks, as a ray in the tracking space of the pose action's poses.
#include "engine/base/Delegate.h"
#include "packages/common/transforms/RayData.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

// None: no gaze; Estimated: the head's forward stands in for the eyes; Full: eye tracking runs.
enum class GazeRayTrackingLevel {
    None = 0,
    Estimated = 1,
    Full = 2,
};

using GazeRayTrackingLevelChangedHandler = Engine::Delegate<void(InputSource inputSource, GazeRayTrackingLevel level)>;

class IGazeRayInput {
public:
    virtual ~IGazeRayInput() = default;
    virtual void SubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler& handler) = 0;
    virtual void UnsubscribeTrackingLevelChangedEvent(const GazeRayTrackingLevelChangedHandler& handler) = 0;
    // False (and a zero ray) when there is no gaze at all.
    virtual bool TryGetData(Common::RayData& localGazeRay) = 0;
    virtual GazeRayTrackingLevel GetTrackingLevel() const = 0;
};

} // namespace Verrin::Input
