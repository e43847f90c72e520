#pragma once
// The sound of a rippling surface. Each frame it asks the device for the 1 x 1 average of the
// propagation texture (its smallest mip level) and sets the looping water source's volume to where the
// current level lies in `_volumeValueRange` (silent when the range is empty) and its pitch from
// `_pitchRange` by where the level lies in `_pitchFromVolumeRange`.
//
// Each read-back is handled as it arrives, a frame or more later, in the order asked: the green channel
// × 10000 is the energy, smoothed by a moving average. An average that reaches the bottom of
// `_splashRange` while splashing is armed plays a splash (unless the last one's interval is still
// running), scaled by where the energy lies in the range, and disarms splashing until the energy falls
// below `_splashResetThreshold`; that frame's level is damped to an eighth. A level above the current one
// becomes the current one and the fade back to silence over `_volumeFadeDuration` starts again from it.
//
// On a device that cannot read textures back, or on a platform the mask leaves out, the component
// switches itself off at creation and the surface's trigger splashes (WavePropagation) take over.
// Without a water source nothing is heard and no splash plays, but the read-backs go on, so a source
// given later is driven at once. A moving average of no values would never let the sound rise: a
// capacity below 1 is logged as an error and switches the sound off. Splashes go through the injected audio spawner (none bound: silent).
// Main thread.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Tween.h"
#include "packages/audio/AudioSpawner.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/common/math/Range.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WavePropagation {

class WavePropagationAudio : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float _CONST_averageColorMultiplier = 10000.0f;
    static constexpr float SplashMaxDistance = 30.0f;

    WavePropagationAudio() = default;
    // Editor data only; the copy makes its own average, fade and read-backs.
    WavePropagationAudio(const WavePropagationAudio& other);

    void InjectMembers(Engine::DI::Injector& in) override;

    // One random splash clip once at this component's position, at `volume` and a pitch of 0.95 to 1.05.
    void PlaySplashSound(float volume);

    float currentVolume() const noexcept { return _currentVolume; }
    bool canSplash() const noexcept { return _canSplash; }

    // Editor data.
    void SetReferences(Engine::AudioSource* source, Engine::RenderTexture* propagation,
                       std::vector<Engine::Handle<Engine::AudioClip>> splashClips);
    void SetPlatformMask(WildWeave::PlatformMask mask) noexcept { _platformMask = mask; }
    void SetVolumeValueRange(Common::Range range) noexcept { _volumeValueRange = range; }
    void SetVolumeMovingAverageCapacity(int32_t capacity) noexcept { _volumeMovingAverageCapacity = capacity; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend void RegisterWavePropagationFieldTables();
    void OnReadback(const Engine::AsyncGPUReadbackRequest& request);
    void Heard(float energy);
    void MakeFade();
    void SetFadeLevel(float fraction);

    // Main
    Engine::Handle<Engine::AudioSource> _REF_audioSource;
    Engine::Handle<Engine::RenderTexture> _REF_wavePropagationTexture;
    WildWeave::PlatformMask _platformMask;
    // Volume
    Common::Range _volumeValueRange;
    float _volumeFadeDuration = 0.75f;
    int32_t _volumeMovingAverageCapacity = 4;
    // Splash
    Common::Range _splashRange{5.0f, 10.0f};
    float _splashResetThreshold = 0.5f;
    Common::Range _splashVolumeRange{0.3f, 0.8f};
    Common::Range _splashInterval{0.5f, 1.0f};
    std::vector<Engine::Handle<Engine::AudioClip>> _REF_splashClips;
    // Water Pitch
    Common::Range _pitchFromVolumeRange{0.0f, 5.0f};
    Common::Range _pitchRange{0.85f, 1.15f};

    std::optional<Common::MovingAverageFloat> _volumeAverage;
    float _currentVolume = 0.0f;
    // The fade runs a fraction from 1 to 0 over the level it restarted from, so one tween serves every
    // restart.
    Engine::Tween _volumeFadeOutTweener;
    float _fadeFrom = 0.0f;
    float _nextSplashTime = 0.0f;
    bool _canSplash = true;
    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
};

} // namespace Verrin::WavePropagation
