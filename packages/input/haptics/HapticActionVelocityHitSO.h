#pragma once
// A hit whose strength follows an impact speed across a range and fades out over a set time. A state stays
// executing after its hit has faded, silent until the next hit or Stop.
#include <memory>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "packages/common/math/Range.h"
#include "packages/input/haptics/BaseHapticActionSO.h"

namespace Verrin::Input {

class ExecutedHapticActionVelocityHit final : public IExecutedHapticAction {
public:
    explicit ExecutedHapticActionVelocityHit(InputSource inputSource) : _inputSource(inputSource) {}

    InputSource GetInputSource() const override { return _inputSource; }
    float AmplitudeMultiplier() const override { return _amplitudeMultiplier; }
    void SetAmplitudeMultiplier(float value) override { _amplitudeMultiplier = value; }
    float FrequencyMultiplier() const override { return _frequencyMultiplier; }
    void SetFrequencyMultiplier(float value) override { _frequencyMultiplier = value; }
    bool IsExecuting() const override { return _isExecuting; }
    void Execute() override;
    void Stop() override { _isExecuting = false; }

    float VelocityMagnitude() const noexcept { return _velocityMagnitude; }
    // A new hit: sets the magnitude and the one the fade starts from, and restarts the fade.
    void SetVelocityMagnitude(float value) noexcept;
    // Silences the state until the next hit.
    void Clear() noexcept;
    // One pass of fading: nothing once the magnitude is 0; no decay with a fade-out time of 0.
    void FadeOut(float fadeOutTime, float timePassed) noexcept;

private:
    float _velocityMagnitude = 0.0f;
    float _timeSpent = 0.0f;
    float _lastGivenVelocityMagnitude = 0.0f;
    InputSource _inputSource;
    float _amplitudeMultiplier = 1.0f;
    float _frequencyMultiplier = 1.0f;
    bool _isExecuting = false;
};

class HapticActionVelocityHitSO final : public BaseHapticActionSO<ExecutedHapticActionVelocityHit>,
                                        public Engine::DI::IInitializable,
                                        public Engine::DI::IDisposable {
public:
    static constexpr float MINIMUM_VELOCITY_AMOUNT = 0.001f;

    HapticActionVelocityHitSO() = default;
    explicit HapticActionVelocityHitSO(std::string name) : BaseHapticActionSO(std::move(name)) {}
    ~HapticActionVelocityHitSO() override;

    void Initialize() override;
    void Dispose() override;

    void ExecuteVelocityHit(InputSource inputSource, float velocityMagnitude, float amplitudeMultiplier,
                            float frequencyMultiplier);
    float GetVelocityMagnitude(InputSource inputSource);
    // Starts a new hit at that magnitude without changing the multipliers or executing; returns the
    // source's magnitude.
    float SetVelocityMagnitude(InputSource inputSource, float velocityMagnitude);

    void OnExecutorUpdate(IHapticsExecutor& executor);

    // Editor limits 0 to 1000.
    Common::Range _velocityMinMaxRange;
    Engine::AnimationCurve _amplitudeCurve;
    Engine::AnimationCurve _frequencyCurve;
    float _velocityFadeOutTime = 0.0f;

protected:
    std::unique_ptr<ExecutedHapticActionVelocityHit> CreateNewExecutedHapticAction(InputSource inputSource) override;

private:
    bool _subscribed = false;
};

} // namespace Verrin::Input
