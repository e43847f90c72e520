#include "packages/input/haptics/HapticActionSO.h"

#include <vector>

namespace Verrin::Input {

ExecutedHapticAction::ExecutedHapticAction(InputSource inputSource, float duration, bool execute)
    : _inputSource(inputSource), _duration(duration) {
    if (execute) Execute();
}

void ExecutedHapticAction::Execute() {
    _reverse = false;
    _isExecuting = true;
    _timeSpent = 0.0f;
}

void ExecutedHapticAction::Stop() {
    _isExecuting = false;
    _reverse = false;
}

float ExecutedHapticAction::ElapsedAmount() const noexcept {
    const float amount = _timeSpent / _duration;
    return _reverse ? 1.0f - amount : amount;
}

void ExecutedHapticAction::Loop(bool pingPong) noexcept {
    _isExecuting = true;
    _reverse = pingPong ? !_reverse : false;
    _timeSpent = 0.0f;
}

HapticActionSO::~HapticActionSO() { Dispose(); }

void HapticActionSO::Initialize() {
    if (_subscribed || HapticsExecutor == nullptr) return;
    HapticsExecutor->AddOnUpdate(HapticsExecutorEventHandler::From<&HapticActionSO::OnExecutorUpdate>(this));
    _subscribed = true;
}

void HapticActionSO::Dispose() {
    if (!_subscribed) return;
    HapticsExecutor->RemoveOnUpdate(HapticsExecutorEventHandler::From<&HapticActionSO::OnExecutorUpdate>(this));
    _subscribed = false;
}

void HapticActionSO::ExecuteInternal(ExecutedHapticAction& state) {
    state.Execute();
    state.SetDuration(_duration);
}

std::unique_ptr<ExecutedHapticAction> HapticActionSO::CreateNewExecutedHapticAction(InputSource inputSource) {
    return std::make_unique<ExecutedHapticAction>(inputSource, _duration, false);
}

void HapticActionSO::OnExecutorUpdate(IHapticsExecutor& executor) {
    InputSource finished[5];
    int finishedCount = 0;
    {
        std::lock_guard lock(StateMutex());
        for (auto& [source, statePtr] : ExecutedHapticActions) {
            ExecutedHapticAction& state = *statePtr;
            if (!state.IsExecuting()) continue;
            float t = state.ElapsedAmount();
            // A duration of 0 (or below) would give NaN and never end: it ends at once, looping or not.
            const bool ended = !(state.Duration() > 0.0f) || t > 1.0f || t < 0.0f;
            if (ended && _looping && state.Duration() > 0.0f) {
                state.Loop(_pingPong);
                t = state.ElapsedAmount();
            } else if (ended) {
                state.Stop();
                if (finishedCount < 5) finished[finishedCount++] = source;
                continue;
            }
            const float amplitude = _amplitudeCurve.Evaluate(t) * _amplitudeMultiplier * state.AmplitudeMultiplier();
            executor.QueueExecute(source, amplitude);
            state.Update(executor.DeltaTime());
        }
    }
    for (int i = 0; i < finishedCount; ++i) DispatchFinished(_mainThreadDispatcher.get(), finished[i]);
}

} // namespace Verrin::Input
