#pragma once
// The phone's haptics executor: one actuator, driven by a looped continuous pattern whose intensity
// follows the mixed amplitude of RightHand and Any (other sources are ignored), plus one-shot taps for
// touch feedback. Passes run in the container's late tick, on the main thread. While the app has no
// focus the engine is stopped and nothing plays; the next amplitude after focus returns starts it again.
//
// Without haptic hardware nothing is made and every operation returns at once.
#include <array>
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/ILateTickable.h"
#include "engine/haptics/PhoneHapticEngine.h"
#include "packages/input/haptics/NonThreadedHapticsExecutor.h"

namespace Verrin::Input {

class CoreHapticsExecutor final : public NonThreadedHapticsExecutor,
                                  public Engine::DI::ILateTickable,
                                  public Engine::DI::IDisposable {
public:
    CoreHapticsExecutor();
    ~CoreHapticsExecutor() override;
    CoreHapticsExecutor(const CoreHapticsExecutor&) = delete;
    CoreHapticsExecutor& operator=(const CoreHapticsExecutor&) = delete;

    int UpdateFrequency() const override { return 60; }
    void ResetHaptics(InputSource inputSource) override;
    void LateTick() override;
    void Dispose() override;

    // A tap at the executor's amplitude multiplier × intensityMultiplier; nothing while muted.
    void PlayOneShot(float sharpness, float intensityMultiplier);

    // Null without haptic hardware.
    const std::shared_ptr<Engine::PhoneHapticEngine>& Engine() const noexcept { return _hapticEngine; }
    Engine::HapticPatternPlayer* ContinuousPlayer() const noexcept { return _player; }
    Engine::HapticPatternPlayer* OneShotPlayer() const noexcept { return _oneShotPlayer; }

protected:
    void ExecuteInternal(InputSource inputSource, float amplitude) override;

private:
    bool CanPlay() const;
    void OnFocusChanged(bool hasFocus);
    void SendParameters(Engine::HapticPatternPlayer& player, float intensity, float sharpness);

    std::shared_ptr<Engine::PhoneHapticEngine> _hapticEngine;
    Engine::HapticPatternPlayer* _player = nullptr;
    Engine::HapticPatternPlayer* _oneShotPlayer = nullptr;
    Engine::HapticDynamicParameter _hapticIntensityParameter{Engine::HapticDynamicParameterId::IntensityControl, 1.0f};
    Engine::HapticDynamicParameter _sharpnessParameter{Engine::HapticDynamicParameterId::SharpnessControl, 0.0f};
    std::array<Engine::HapticDynamicParameter, 2> _dynamicParameters{};
    bool _isPlaying = false;
    bool _hasSetHapticsAllowedDuringRecording = false;
    bool _supportsHaptics = false;
    bool _disposed = false;
};

} // namespace Verrin::Input
