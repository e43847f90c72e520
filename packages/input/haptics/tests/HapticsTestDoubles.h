#pragma once
// A scripted executor for the actions' tests: passes run on demand with a chosen delta.
#include <map>
#include <vector>

#include "engine/base/Delegate.h"
#include "packages/common/timing/IMainThreadDispatcher.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input::Tests {

class ScriptedExecutor final : public IHapticsExecutor {
public:
    bool IsPaused() const override { return false; }
    void SetIsPaused(bool) override {}
    int UpdateFrequency() const override { return 320; }
    float DeltaTime() const override { return deltaTime; }
    float AmplitudeMultiplier() const override { return 1.0f; }
    void SetAmplitudeMultiplier(float) override {}
    void AddOnUpdate(const HapticsExecutorEventHandler& handler) override { listeners.push_back(handler); }
    void RemoveOnUpdate(const HapticsExecutorEventHandler& handler) override { std::erase(listeners, handler); }
    void QueueExecute(InputSource source, float amplitude) override { queued[source].push_back(amplitude); }
    void QueueExecuteDuration(InputSource, float, float) override {}
    void ResetHaptics(InputSource) override {}

    // One pass; returns what was queued in it per source.
    std::map<InputSource, std::vector<float>> Pass() {
        queued.clear();
        auto copy = listeners;
        for (auto& listener : copy) listener(*this);
        return queued;
    }

    float deltaTime = 0.125f;
    std::vector<HapticsExecutorEventHandler> listeners;
    std::map<InputSource, std::vector<float>> queued;
};

// Keeps dispatched work until the test runs it.
class HeldDispatcher final : public Common::IMainThreadDispatcher {
public:
    int RunAll() {
        auto held = std::move(actions);
        actions.clear();
        for (auto& action : held) action();
        return static_cast<int>(held.size());
    }
    std::vector<Engine::Action> actions;

protected:
    void DoEnqueue(Engine::Action action) override { actions.push_back(std::move(action)); }
};

} // namespace Verrin::Input::Tests
