#pragma once
// The one place vibration reaches the devices: callers queue amplitudes per source, for one pass or for a
// number of seconds, and each pass mixes, scales, clamps and drives them.
#include "engine/base/Delegate.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

class IHapticsExecutor;

// Called once at the start of every pass that is not skipped, on the thread running the pass.
using HapticsExecutorEventHandler = Engine::Delegate<void(IHapticsExecutor&)>;

class IHapticsExecutor {
public:
    virtual ~IHapticsExecutor() = default;

    virtual bool IsPaused() const = 0;
    virtual void SetIsPaused(bool paused) = 0;
    // Passes per second.
    virtual int UpdateFrequency() const = 0;
    // Seconds the last pass stands for.
    virtual float DeltaTime() const = 0;
    virtual float AmplitudeMultiplier() const = 0;
    virtual void SetAmplitudeMultiplier(float multiplier) = 0;
    virtual void AddOnUpdate(const HapticsExecutorEventHandler& handler) = 0;
    virtual void RemoveOnUpdate(const HapticsExecutorEventHandler& handler) = 0;
    // Counts in exactly the next pass.
    virtual void QueueExecute(InputSource inputSource, float amplitude) = 0;
    // Counts in every pass until the time has run out, the pass in which it runs out included.
    virtual void QueueExecuteDuration(InputSource inputSource, float durationInSeconds, float amplitude) = 0;
    // Stops the source's vibration now; Any means every source. Back-ends accept any thread.
    virtual void ResetHaptics(InputSource inputSource) = 0;
};

} // namespace Verrin::Input
