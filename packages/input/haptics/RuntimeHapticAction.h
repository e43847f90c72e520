/*
 * Declares a haptic action that remembers, per input source, whether it is executing and at which
 * multipliers. Callers change that state through the IHapticAction methods, while the executor's
 * update callback reads it and queues amplitudes. The two sides meet at the state mutex, which the
 * public calls take themselves.
 */
#pragma once
// A constant amplitude (the state's amplitude multiplier) held for as long as it is executing. The
// container makes one for every component that takes an IHapticAction.
#include <map>
#include <memory>
#include <mutex>

#include "engine/di/Injector.h"
#include "packages/common/collections/RegisteredCallbacks.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace Verrin::Input {

class RuntimeHapticAction final : public IHapticAction {
public:
    // Plain state for one source, with no lock of its own: the action reaches it with the state
    // mutex held. Execute and Stop just flip the flag, and the next pass acts on it.
    class ExecutedHapticAction final : public IExecutedHapticAction {
    public:
        explicit ExecutedHapticAction(InputSource inputSource) : _inputSource(inputSource) {}

        InputSource GetInputSource() const override { return _inputSource; }
        float AmplitudeMultiplier() const override { return _amplitudeMultiplier; }
        // Stored as given, with no clamp or finite check here; the executors test the amplitude
        // when it is queued.
        void SetAmplitudeMultiplier(float value) override { _amplitudeMultiplier = value; }
        float FrequencyMultiplier() const override { return _frequencyMultiplier; }
        // Kept for callers to read back; QueueExecute takes an amplitude and no frequency.
        void SetFrequencyMultiplier(float value) override { _frequencyMultiplier = value; }
        bool IsExecuting() const override { return _isExecuting; }
        void Execute() override { _isExecuting = true; }
        void Stop() override { _isExecuting = false; }

    private:
        InputSource _inputSource;
        // Zero until set, so a first Execute without a multiplier queues amplitude 0.
        float _amplitudeMultiplier = 0.0f;
        float _frequencyMultiplier = 0.0f;
        bool _isExecuting = false;
    };

    using InjectConstructor = Engine::DI::Params<std::shared_ptr<IHapticsExecutor>>;

    // Subscribes to the executor at once; unsubscribes when destroyed, so a pass never reaches a gone action.
    explicit RuntimeHapticAction(std::shared_ptr<IHapticsExecutor> hapticsExecutor);
    ~RuntimeHapticAction() override;
    // The executor holds a handler bound to this object's address; a copy would share the executor
    // without being subscribed.
    RuntimeHapticAction(const RuntimeHapticAction&) = delete;
    RuntimeHapticAction& operator=(const RuntimeHapticAction&) = delete;

    void AddListenerOnFinish(const HapticActionFinishedEventHandler& callback, InputSource inputSource) override;
    void RemoveListenerOnFinish(const HapticActionFinishedEventHandler& callback, InputSource inputSource) override;
    float GetAmplitudeMultiplier(InputSource inputSource) override;
    void SetAmplitudeMultiplier(InputSource inputSource, float amplitudeMultiplier) override;
    float GetFrequencyMultiplier(InputSource inputSource) override;
    void SetFrequencyMultiplier(InputSource inputSource, float frequencyMultiplier) override;
    bool IsExecuting(InputSource inputSource) override;
    void Execute(InputSource inputSource) override;
    void Execute(InputSource inputSource, float amplitudeMultiplier) override;
    void Execute(InputSource inputSource, float amplitudeMultiplier, float frequencyMultiplier) override;
    void Stop(InputSource inputSource) override;

    // Call without the state lock, since listeners may call back into the action.
    void OnHapticActionFinished(InputSource inputSource);
    // Callers hold the state lock.
    ExecutedHapticAction& GetExecutedHapticAction(InputSource inputSource);

    // Runs on whichever thread raises the executor's listeners: the pass thread for a threaded
    // executor.
    void OnExecutorUpdate(IHapticsExecutor& executor);

private:
    Common::RegisteredCallbacks<InputSource, HapticActionFinishedEventHandler> _registeredCallbacks;
    std::map<InputSource, std::unique_ptr<ExecutedHapticAction>> _executedHapticActions;
    // Shared ownership keeps the executor alive until the destructor has unsubscribed.
    std::shared_ptr<IHapticsExecutor> _hapticsExecutor;
    // Guards the map and the states in it. Not recursive, so a method holding it must not call
    // another that locks.
    std::mutex _stateMutex;
};

} // namespace Verrin::Input
