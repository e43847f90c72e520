#pragma once
// The asset actions. BaseHapticActionSO<> is the plain abstract asset; BaseHapticActionSO<TState> keeps one
// state per source (made on first use and kept), the finish callbacks per source and the executor.
//
// Threads: Execute, Stop, the setters and the first use of a source run on the main thread; the per-pass
// handler of a derived asset runs on the executor's thread. Both take StateMutex() around the states, and
// the handler queues under it (lock order: executor listeners, action states, executor queue). Finish
// callbacks run on the main thread only, over a copy of the list, so a callback may add or remove others.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Injector.h"
#include "packages/common/collections/RegisteredCallbacks.h"
#include "packages/common/timing/IMainThreadDispatcher.h"
#include "packages/common/timing/MainThreadDispatcher.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input {

template <class TExecutedHapticActionType = void>
class BaseHapticActionSO;

template <>
class BaseHapticActionSO<void> : public Engine::Object, public IHapticAction {
public:
    BaseHapticActionSO() = default;
    explicit BaseHapticActionSO(std::string name) : Engine::Object(std::move(name)) {}

    // Virtual, so that an asset injected through this base (a list of assets) gets its own members.
    virtual void InjectMembers(Engine::DI::Injector&) {}
};

template <class TExecutedHapticActionType>
class BaseHapticActionSO : public BaseHapticActionSO<> {
public:
    using ExecutedType = TExecutedHapticActionType;

    BaseHapticActionSO() = default;
    explicit BaseHapticActionSO(std::string name) : BaseHapticActionSO<>(std::move(name)) {}

    void AddListenerOnFinish(const HapticActionFinishedEventHandler& callback, InputSource inputSource) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::AddListenerOnFinish");
        RegisteredCallbacks.RegisterCallback(callback, inputSource);
    }
    void RemoveListenerOnFinish(const HapticActionFinishedEventHandler& callback, InputSource inputSource) override {
        RegisteredCallbacks.UnregisterCallback(callback, inputSource);
    }
    void Execute(InputSource inputSource) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::Execute");
        std::lock_guard lock(_stateMutex);
        ExecuteInternal(GetExecutedHapticAction(inputSource));
    }
    void Execute(InputSource inputSource, float amplitudeMultiplier) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::Execute");
        std::lock_guard lock(_stateMutex);
        TExecutedHapticActionType& state = GetExecutedHapticAction(inputSource);
        state.SetAmplitudeMultiplier(amplitudeMultiplier);
        ExecuteInternal(state);
    }
    void Execute(InputSource inputSource, float amplitudeMultiplier, float frequencyMultiplier) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::Execute");
        std::lock_guard lock(_stateMutex);
        TExecutedHapticActionType& state = GetExecutedHapticAction(inputSource);
        state.SetAmplitudeMultiplier(amplitudeMultiplier);
        state.SetFrequencyMultiplier(frequencyMultiplier);
        ExecuteInternal(state);
    }
    float GetAmplitudeMultiplier(InputSource inputSource) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::GetAmplitudeMultiplier");
        std::lock_guard lock(_stateMutex);
        return GetExecutedHapticAction(inputSource).AmplitudeMultiplier();
    }
    float GetFrequencyMultiplier(InputSource inputSource) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::GetFrequencyMultiplier");
        std::lock_guard lock(_stateMutex);
        return GetExecutedHapticAction(inputSource).FrequencyMultiplier();
    }
    bool IsExecuting(InputSource inputSource) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::IsExecuting");
        std::lock_guard lock(_stateMutex);
        return GetExecutedHapticAction(inputSource).IsExecuting();
    }
    void SetAmplitudeMultiplier(InputSource inputSource, float amplitudeMultiplier) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::SetAmplitudeMultiplier");
        std::lock_guard lock(_stateMutex);
        GetExecutedHapticAction(inputSource).SetAmplitudeMultiplier(amplitudeMultiplier);
    }
    void SetFrequencyMultiplier(InputSource inputSource, float frequencyMultiplier) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::SetFrequencyMultiplier");
        std::lock_guard lock(_stateMutex);
        GetExecutedHapticAction(inputSource).SetFrequencyMultiplier(frequencyMultiplier);
    }
    void Stop(InputSource inputSource) override {
        WW_ASSERT_MAIN_THREAD("BaseHapticActionSO::Stop");
        InputSource finished = InputSource::None;
        {
            std::lock_guard lock(_stateMutex);
            TExecutedHapticActionType& state = GetExecutedHapticAction(inputSource);
            if (!state.IsExecuting()) return;
            state.Stop();
            finished = state.GetInputSource();
        }
        OnHapticActionFinished(finished);
    }

    // Every callback registered for the source, in registration order, on the calling thread; a failing
    // callback ends the call.
    void OnHapticActionFinished(InputSource inputSource) {
        const auto callbacks = RegisteredCallbacks.GetCallbacks(inputSource);
        for (const HapticActionFinishedEventHandler& callback : callbacks) callback(*this, inputSource);
    }

    // Callers hold StateMutex().
    TExecutedHapticActionType& GetExecutedHapticAction(InputSource inputSource) {
        auto it = ExecutedHapticActions.find(inputSource);
        if (it == ExecutedHapticActions.end())
            it = ExecutedHapticActions.emplace(inputSource, CreateNewExecutedHapticAction(inputSource)).first;
        return *it->second;
    }

    void InjectMembers(Engine::DI::Injector& in) override { in(HapticsExecutor); }

    Common::RegisteredCallbacks<InputSource, HapticActionFinishedEventHandler> RegisteredCallbacks;
    std::map<InputSource, std::unique_ptr<TExecutedHapticActionType>> ExecutedHapticActions;
    std::shared_ptr<IHapticsExecutor> HapticsExecutor;

protected:
    virtual void ExecuteInternal(TExecutedHapticActionType& state) { state.Execute(); }
    virtual std::unique_ptr<TExecutedHapticActionType> CreateNewExecutedHapticAction(InputSource inputSource) = 0;

    std::mutex& StateMutex() noexcept { return _stateMutex; }

    // Hands the finish of a pattern that ended by itself to the main thread. The action may be gone by the
    // time the main thread runs it; then nothing is called.
    void DispatchFinished(Common::IMainThreadDispatcher* dispatcher, InputSource inputSource) {
        std::weak_ptr<int> alive = _alive;
        auto finish = Engine::Action::FromLambda(this, [this, alive, inputSource] {
            if (alive.lock()) OnHapticActionFinished(inputSource);
        });
        if (dispatcher != nullptr) {
            dispatcher->Enqueue(std::move(finish));
        } else {
            Common::MainThreadDispatcher::Enqueue(std::move(finish));
        }
    }

private:
    std::mutex _stateMutex;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Verrin::Input
