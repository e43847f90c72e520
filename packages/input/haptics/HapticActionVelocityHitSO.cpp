#include "packages/input/haptics/HapticActionVelocityHitSO.h"

#include "engine/math/Mathf.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Input {

void ExecutedHapticActionVelocityHit::Execute() {
    _timeSpent = 0.0f;
    _isExecuting = true;
}

void ExecutedHapticActionVelocityHit::SetVelocityMagnitude(float value) noexcept {
    _velocityMagnitude = value;
    _lastGivenVelocityMagnitude = value;
    _timeSpent = 0.0f;
}

void ExecutedHapticActionVelocityHit::Clear() noexcept {
    _velocityMagnitude = 0.0f;
    _timeSpent = 0.0f;
    _lastGivenVelocityMagnitude = 0.0f;
}

void ExecutedHapticActionVelocityHit::FadeOut(float fadeOutTime, float timePassed) noexcept {
    if (_velocityMagnitude == 0.0f) return;
    _timeSpent += timePassed;
    const float r = fadeOutTime == 0.0f ? 0.0f : Engine::Mathf::Clamp01(_timeSpent / fadeOutTime);
    _velocityMagnitude = _lastGivenVelocityMagnitude * (1.0f - r);
}

HapticActionVelocityHitSO::~HapticActionVelocityHitSO() { Dispose(); }

void HapticActionVelocityHitSO::Initialize() {
    if (_subscribed || HapticsExecutor == nullptr) return;
    HapticsExecutor->AddOnUpdate(
        HapticsExecutorEventHandler::From<&HapticActionVelocityHitSO::OnExecutorUpdate>(this));
    _subscribed = true;
}

void HapticActionVelocityHitSO::Dispose() {
    if (!_subscribed) return;
    HapticsExecutor->RemoveOnUpdate(
        HapticsExecutorEventHandler::From<&HapticActionVelocityHitSO::OnExecutorUpdate>(this));
    _subscribed = false;
}

std::unique_ptr<ExecutedHapticActionVelocityHit>
HapticActionVelocityHitSO::CreateNewExecutedHapticAction(InputSource inputSource) {
    return std::make_unique<ExecutedHapticActionVelocityHit>(inputSource);
}

void HapticActionVelocityHitSO::ExecuteVelocityHit(InputSource inputSource, float velocityMagnitude,
                                                   float amplitudeMultiplier, float frequencyMultiplier) {
    std::lock_guard lock(StateMutex());
    ExecutedHapticActionVelocityHit& state = GetExecutedHapticAction(inputSource);
    state.SetVelocityMagnitude(velocityMagnitude);
    state.SetAmplitudeMultiplier(amplitudeMultiplier);
    state.SetFrequencyMultiplier(frequencyMultiplier);
    ExecuteInternal(state);
}

float HapticActionVelocityHitSO::GetVelocityMagnitude(InputSource inputSource) {
    std::lock_guard lock(StateMutex());
    return GetExecutedHapticAction(inputSource).VelocityMagnitude();
}

float HapticActionVelocityHitSO::SetVelocityMagnitude(InputSource inputSource, float velocityMagnitude) {
    std::lock_guard lock(StateMutex());
    ExecutedHapticActionVelocityHit& state = GetExecutedHapticAction(inputSource);
    state.SetVelocityMagnitude(velocityMagnitude);
    return state.VelocityMagnitude();
}

void HapticActionVelocityHitSO::OnExecutorUpdate(IHapticsExecutor& executor) {
    std::lock_guard lock(StateMutex());
    for (auto& [source, statePtr] : ExecutedHapticActions) {
        ExecutedHapticActionVelocityHit& state = *statePtr;
        if (!state.IsExecuting()) continue;
        const float t = Common::InverseLerp(_velocityMinMaxRange, state.VelocityMagnitude());
        if (t < MINIMUM_VELOCITY_AMOUNT) {
            state.Clear();
            continue;
        }
        executor.QueueExecute(source, _amplitudeCurve.Evaluate(t) * state.AmplitudeMultiplier());
        state.FadeOut(_velocityFadeOutTime, executor.DeltaTime());
    }
}

} // namespace Verrin::Input
