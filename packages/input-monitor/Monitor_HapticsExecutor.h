#pragma once
// A haptics executor for platforms without vibration: it keeps its settings and drops every request.
// A multiplier that is not a finite number is refused with an error, as the other executors refuse it.
#include "packages/input/haptics/HapticsQueue.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input {

class Monitor_HapticsExecutor : public IHapticsExecutor {
public:
    bool IsPaused() const override { return _isPaused; }
    void SetIsPaused(bool paused) override { _isPaused = paused; }
    int UpdateFrequency() const override { return 0; }
    float DeltaTime() const override { return 0.0f; }
    float AmplitudeMultiplier() const override { return _amplitudeMultiplier; }
    void SetAmplitudeMultiplier(float multiplier) override {
        if (HapticsQueue::AcceptsMultiplier(multiplier)) _amplitudeMultiplier = multiplier;
    }
    void AddOnUpdate(const HapticsExecutorEventHandler&) override {}
    void RemoveOnUpdate(const HapticsExecutorEventHandler&) override {}
    void QueueExecute(InputSource, float) override {}
    void QueueExecuteDuration(InputSource, float, float) override {}
    void ResetHaptics(InputSource) override {}

private:
    bool _isPaused = false;
    float _amplitudeMultiplier = 1.0f;
};

} // namespace Verrin::Input
