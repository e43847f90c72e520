#pragma once
// An amplitude curve over 0..1 played over a fixed duration, optionally looping forwards or back and forth.
// A curve of duration 0 ends at once.
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "packages/input/haptics/BaseHapticActionSO.h"

namespace Verrin::Input {

class ExecutedHapticAction final : public IExecutedHapticAction {
public:
    ExecutedHapticAction(InputSource inputSource, float duration, bool execute);

    InputSource GetInputSource() const override { return _inputSource; }
    float AmplitudeMultiplier() const override { return _amplitudeMultiplier; }
    void SetAmplitudeMultiplier(float value) override { _amplitudeMultiplier = value; }
    float FrequencyMultiplier() const override { return _frequencyMultiplier; }
    void SetFrequencyMultiplier(float value) override { _frequencyMultiplier = value; }
    bool IsExecuting() const override { return _isExecuting; }
    void Execute() override;
    void Stop() override;

    float Duration() const noexcept { return _duration; }
    void SetDuration(float duration) noexcept { _duration = duration; }
    bool Reversed() const noexcept { return _reverse; }
    // Not clamped; counts down when reversed.
    float ElapsedAmount() const noexcept;
    void Update(float timePassed) noexcept { _timeSpent += timePassed; }
    void Loop(bool pingPong) noexcept;

private:
    float _timeSpent = 0.0f;
    bool _reverse = false;
    InputSource _inputSource;
    float _amplitudeMultiplier = 1.0f;
    float _frequencyMultiplier = 1.0f;
    float _duration = 0.0f;
    bool _isExecuting = false;
};

class HapticActionSO final : public BaseHapticActionSO<ExecutedHapticAction>,
                             public Engine::DI::IInitializable,
                             public Engine::DI::IDisposable {
public:
    HapticActionSO() = default;
    explicit HapticActionSO(std::string name) : BaseHapticActionSO(std::move(name)) {}
    ~HapticActionSO() override;

    void InjectMembers(Engine::DI::Injector& in) override {
        BaseHapticActionSO::InjectMembers(in);
        in.Optional(_mainThreadDispatcher);
    }
    // Subscribes the per-pass handler to the executor; Dispose unsubscribes it.
    void Initialize() override;
    void Dispose() override;

    // The per-pass handler (executor's thread).
    void OnExecutorUpdate(IHapticsExecutor& executor);

    float _duration = 0.0f;
    bool _looping = false;
    bool _pingPong = false;
    Engine::AnimationCurve _amplitudeCurve;
    // Stored only: no executor takes a frequency.
    Engine::AnimationCurve _frequencyCurve;
    float _amplitudeMultiplier = 1.0f;
    float _frequencyMultiplier = 1.0f;
    std::shared_ptr<Common::IMainThreadDispatcher> _mainThreadDispatcher;

protected:
    // Restarts from the beginning, taking the asset's current duration.
    void ExecuteInternal(ExecutedHapticAction& state) override;
    std::unique_ptr<ExecutedHapticAction> CreateNewExecutedHapticAction(InputSource inputSource) override;

private:
    bool _subscribed = false;
};

} // namespace Verrin::Input
