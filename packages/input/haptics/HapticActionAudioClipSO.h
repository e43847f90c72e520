#pragma once
// An amplitude that follows the baked samples of an audio clip.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "packages/common/assets/AudioClipSamplesSO.h"
#include "packages/common/math/Range.h"
#include "packages/input/haptics/BaseHapticActionSO.h"

namespace Verrin::Input {

class ExecutedHapticActionAudioClip final : public IExecutedHapticAction {
public:
    ExecutedHapticActionAudioClip(InputSource inputSource, float audioClipDuration, float speedMultiplier,
                                  bool execute);

    InputSource GetInputSource() const override { return _inputSource; }
    float AmplitudeMultiplier() const override { return _amplitudeMultiplier; }
    void SetAmplitudeMultiplier(float value) override { _amplitudeMultiplier = value; }
    float FrequencyMultiplier() const override { return _frequencyMultiplier; }
    void SetFrequencyMultiplier(float value) override { _frequencyMultiplier = value; }
    bool IsExecuting() const override { return _isExecuting; }
    void Execute() override;
    void Stop() override { _isExecuting = false; }

    float AudioClipDuration() const noexcept { return _audioClipDuration; }
    float SpeedMultiplier() const noexcept { return _speedMultiplier; }
    void SetSpeedMultiplier(float value) noexcept { _speedMultiplier = value; }
    float ElapsedTime() const noexcept { return _elapsedTime; }
    void SetElapsedTime(float value) noexcept { _elapsedTime = value; }
    // Not clamped.
    float ElapsedPercentage() const noexcept { return _elapsedTime / _audioClipDuration; }
    void Update(float timePassed) noexcept { _elapsedTime += _speedMultiplier * timePassed; }

private:
    InputSource _inputSource;
    float _amplitudeMultiplier = 1.0f;
    float _frequencyMultiplier = 1.0f;
    float _audioClipDuration = 0.0f;
    float _speedMultiplier = 1.0f;
    bool _isExecuting = false;
    float _elapsedTime = 0.0f;
};

class HapticActionAudioClipSO final : public BaseHapticActionSO<ExecutedHapticActionAudioClip>,
                                      public Engine::DI::IInitializable,
                                      public Engine::DI::IDisposable {
public:
    HapticActionAudioClipSO() = default;
    explicit HapticActionAudioClipSO(std::string name) : BaseHapticActionSO(std::move(name)) {}
    ~HapticActionAudioClipSO() override;

    void InjectMembers(Engine::DI::Injector& in) override {
        BaseHapticActionSO::InjectMembers(in);
        in.Optional(_mainThreadDispatcher);
    }
    void Initialize() override;
    void Dispose() override;

    Common::AudioClipSamplesSO* AudioClipSamples() const noexcept { return _audioClipSamples.Get(); }

    // A state without samples (no asset or no clip, so a length of 0) is content missing: it is
    // logged, stopped and finished rather than played forever.
    void OnExecutorUpdate(IHapticsExecutor& executor);

    Engine::Handle<Common::AudioClipSamplesSO> _audioClipSamples;
    float _amplitudeBoost = 1.0f;
    Common::Range _amplitudeRange{0.0f, 1.0f};
    Engine::AnimationCurve _frequencyCurve;
    bool _loop = false;
    std::shared_ptr<Common::IMainThreadDispatcher> _mainThreadDispatcher;

protected:
    std::unique_ptr<ExecutedHapticActionAudioClip> CreateNewExecutedHapticAction(InputSource inputSource) override;

private:
    bool _subscribed = false;
};

} // namespace Verrin::Input
