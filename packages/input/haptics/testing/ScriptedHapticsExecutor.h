#pragma once
// A haptics executor that drives nothing and runs a pass only when the test calls Pass: every pass
// listener once, the pass standing for `deltaTime` seconds. It records what is queued: per source the
// amplitudes queued for the next pass (cleared as a pass starts, so Pass returns that pass's), and every
// pulse queued with a duration, in order. Never paused, 320 passes a second; its multiplier reads 1 and
// ignores what is set; ResetHaptics does nothing. Main thread only.
#include <map>
#include <vector>

#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input::Tests {

class ScriptedHapticsExecutor final : public IHapticsExecutor {
public:
    struct Pulse {
        InputSource source;
        float seconds;
        float amplitude;
    };

    bool IsPaused() const override { return false; }
    void SetIsPaused(bool) override {}
    int UpdateFrequency() const override { return 320; }
    float DeltaTime() const override { return deltaTime; }
    float AmplitudeMultiplier() const override { return 1.0f; }
    void SetAmplitudeMultiplier(float) override {}
    void AddOnUpdate(const HapticsExecutorEventHandler& handler) override { listeners.push_back(handler); }
    void RemoveOnUpdate(const HapticsExecutorEventHandler& handler) override { std::erase(listeners, handler); }
    void QueueExecute(InputSource source, float amplitude) override { queued[source].push_back(amplitude); }
    void QueueExecuteDuration(InputSource source, float seconds, float amplitude) override {
        pulses.push_back({source, seconds, amplitude});
    }
    void ResetHaptics(InputSource) override {}

    // One pass; returns what was queued in it per source. A listener added or removed during the pass
    // counts from the next one.
    std::map<InputSource, std::vector<float>> Pass() {
        queued.clear();
        auto copy = listeners;
        for (auto& listener : copy) listener(*this);
        return queued;
    }

    float deltaTime = 0.125f;
    std::vector<HapticsExecutorEventHandler> listeners;
    std::map<InputSource, std::vector<float>> queued;
    std::vector<Pulse> pulses;
};

} // namespace Verrin::Input::Tests
