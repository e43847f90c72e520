#include "packages/input/haptics/HapticActionAudioClipSO.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Input {

ExecutedHapticActionAudioClip::ExecutedHapticActionAudioClip(InputSource inputSource, float audioClipDuration,
                                                             float speedMultiplier, bool execute)
    : _inputSource(inputSource), _audioClipDuration(audioClipDuration), _speedMultiplier(speedMultiplier) {
    if (execute) Execute();
}

void ExecutedHapticActionAudioClip::Execute() {
    _elapsedTime = 0.0f;
    _isExecuting = true;
}

HapticActionAudioClipSO::~HapticActionAudioClipSO() { Dispose(); }

void HapticActionAudioClipSO::Initialize() {
    if (_subscribed || HapticsExecutor == nullptr) return;
    HapticsExecutor->AddOnUpdate(HapticsExecutorEventHandler::From<&HapticActionAudioClipSO::OnExecutorUpdate>(this));
    _subscribed = true;
}

void HapticActionAudioClipSO::Dispose() {
    if (!_subscribed) return;
    HapticsExecutor->RemoveOnUpdate(
        HapticsExecutorEventHandler::From<&HapticActionAudioClipSO::OnExecutorUpdate>(this));
    _subscribed = false;
}

std::unique_ptr<ExecutedHapticActionAudioClip>
HapticActionAudioClipSO::CreateNewExecutedHapticAction(InputSource inputSource) {
    const Common::AudioClipSamplesSO* samples = AudioClipSamples();
    const float duration = samples != nullptr && samples->AudioClip() != nullptr ? samples->_clipLength : 0.0f;
    return std::make_unique<ExecutedHapticActionAudioClip>(inputSource, duration, 1.0f, false);
}

void HapticActionAudioClipSO::OnExecutorUpdate(IHapticsExecutor& executor) {
    InputSource finished[5];
    int finishedCount = 0;
    bool missingSamples = false;
    {
        std::lock_guard lock(StateMutex());
        const Common::AudioClipSamplesSO* samples = AudioClipSamples();
        for (auto& [source, statePtr] : ExecutedHapticActions) {
            ExecutedHapticActionAudioClip& state = *statePtr;
            if (!state.IsExecuting()) continue;
            const bool noClip = samples == nullptr || !(state.AudioClipDuration() > 0.0f);
            if (noClip || state.ElapsedPercentage() > 1.0f) {
                if (_loop && !noClip) {
                    state.SetElapsedTime(0.0f);
                } else {
                    missingSamples = missingSamples || noClip;
                    state.Stop();
                    if (finishedCount < 5) finished[finishedCount++] = source;
                    continue;
                }
            }
            const float s = samples->Sample(state.ElapsedTime());
            const float amplitude = Common::Lerp(_amplitudeRange, Engine::Mathf::Clamp01(s)) *
                                    state.AmplitudeMultiplier() * _amplitudeBoost;
            executor.QueueExecute(source, amplitude);
            state.Update(executor.DeltaTime());
        }
    }
    if (missingSamples) Engine::Log::Error("Haptic action '" + name() + "' has no audio clip samples to play.");
    for (int i = 0; i < finishedCount; ++i) DispatchFinished(_mainThreadDispatcher.get(), finished[i]);
}

} // namespace Verrin::Input
