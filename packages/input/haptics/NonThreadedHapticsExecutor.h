#pragma once
// An executor whose passes run when its back-end calls UpdateLoop, on the main thread, without locks.
// Back-ends supply the pass rate, driving one source and resetting a source.
#include <vector>

#include "packages/input/haptics/HapticsPass.h"
#include "packages/input/haptics/HapticsQueue.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input {

class NonThreadedHapticsExecutor : public IHapticsExecutor {
public:
    using ExecutedHaptic = Verrin::Input::ExecutedHaptic;

    bool IsPaused() const override { return _isPaused; }
    // Pausing resets every source at once.
    void SetIsPaused(bool paused) override;
    float DeltaTime() const override { return _deltaTime; }
    float AmplitudeMultiplier() const override { return _amplitudeMultiplier; }
    // Negative values are stored as 0; 0.0001 or less resets every source at once. A value that is not a
    // finite number is refused with an error, keeping the multiplier as it was.
    void SetAmplitudeMultiplier(float multiplier) override;
    void AddOnUpdate(const HapticsExecutorEventHandler& handler) override;
    void RemoveOnUpdate(const HapticsExecutorEventHandler& handler) override;
    void QueueExecute(InputSource inputSource, float amplitude) override;
    void QueueExecuteDuration(InputSource inputSource, float durationInSeconds, float amplitude) override;
    void ResetHaptics(InputSource) override {}

    // One pass over the engine's unscaled frame delta time. While paused or muted the queue still ages,
    // so entries neither pile up nor burst out on resume.
    void UpdateLoop();

    const std::vector<ExecutedHaptic>& QueuedHaptics() const noexcept { return _hapticsQueue.Entries(); }

protected:
    // Drive the source at that amplitude (0..1) now.
    virtual void ExecuteInternal(InputSource inputSource, float amplitude) = 0;
    void AddToQueue(InputSource inputSource, float durationInSeconds, float amplitude);
    // The pass itself, over the given delta (UpdateLoop passes the frame's).
    void RunPass(float deltaTime);

private:
    HapticsPass _pass;
    HapticsQueue _hapticsQueue;
    std::vector<HapticsExecutorEventHandler> _onUpdateListeners;
    bool _isPaused = false;
    bool _queueFullLogged = false;
    float _amplitudeMultiplier = 1.0f;
    float _deltaTime = 0.0f;
};

} // namespace Verrin::Input
