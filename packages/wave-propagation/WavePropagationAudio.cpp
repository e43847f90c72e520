/*
 * Turns read-backs of the wave texture into the loop's volume and pitch and into single splashes.
 * Awake first has to make the moving average and the paused fade tween; without the average,
 * Update and OnReadback do nothing. Update asks for a read-back and drives the source from
 * `_currentVolume` as it stands, while OnReadback hands the arriving energy to Heard, which may
 * play a splash and raises that level. Between rises the tween lowers the same level through
 * SetFadeLevel.
 */
#include "packages/wave-propagation/WavePropagationAudio.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WavePropagation {

// A new editor field has to be listed here or copies lose it. The spawner is carried over too; the
// running state falls back to its initializers until the copy's own Awake.
WavePropagationAudio::WavePropagationAudio(const WavePropagationAudio& other)
    : SceneComponent(other),
      IInjectableComponent(other),
      _REF_audioSource(other._REF_audioSource),
      _REF_wavePropagationTexture(other._REF_wavePropagationTexture),
      _platformMask(other._platformMask),
      _volumeValueRange(other._volumeValueRange),
      _volumeFadeDuration(other._volumeFadeDuration),
      _volumeMovingAverageCapacity(other._volumeMovingAverageCapacity),
      _splashRange(other._splashRange),
      _splashResetThreshold(other._splashResetThreshold),
      _splashVolumeRange(other._splashVolumeRange),
      _splashInterval(other._splashInterval),
      _REF_splashClips(other._REF_splashClips),
      _pitchFromVolumeRange(other._pitchFromVolumeRange),
      _pitchRange(other._pitchRange),
      _audioSpawner(other._audioSpawner) {}

void WavePropagationAudio::InjectMembers(Engine::DI::Injector& in) { in.Optional(_audioSpawner); }

void WavePropagationAudio::SetReferences(Engine::AudioSource* source, Engine::RenderTexture* propagation,
                                         std::vector<Engine::Handle<Engine::AudioClip>> splashClips) {
    _REF_audioSource = Engine::Handle<Engine::AudioSource>(source);
    _REF_wavePropagationTexture = Engine::Handle<Engine::RenderTexture>(propagation);
    _REF_splashClips = std::move(splashClips);
}

void WavePropagationAudio::Awake() {
    // Returning before the average is made matters beyond the switch-off: enabling the component
    // later still leaves Update idle.
    if (!Engine::AsyncGPUReadback::supported() || !_platformMask.Includes(WildWeave::PlatformSpecificObject::CurrentPlatform())) {
        SetEnabled(false);
        return;
    }
    // An average over no values would divide by zero and never let the sound rise.
    if (_volumeMovingAverageCapacity < 1) {
        Engine::Log::Error("The water sound's moving average needs a capacity of at least 1, not " +
                               std::to_string(_volumeMovingAverageCapacity) + "; the sound stays off.",
                           this);
        SetEnabled(false);
        return;
    }
    _volumeAverage.emplace(_volumeMovingAverageCapacity);
    MakeFade();
}

void WavePropagationAudio::MakeFade() {
    // The getter's constant 1 makes the fade start from the full fraction whatever the level is.
    // Without auto-kill the finished tween survives to be restarted, and it stays paused until
    // Heard finds a rise.
    _volumeFadeOutTweener =
        Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [] { return 1.0f; }),
                           Engine::Delegate<void(float)>::From<&WavePropagationAudio::SetFadeLevel>(this), 0.0f, _volumeFadeDuration)
            .SetAutoKill(false)
            .SetTarget(this);
    _volumeFadeOutTweener.Pause();
}

// The tween calls back into this object, so it must not outlive it.
void WavePropagationAudio::OnDestroy() { _volumeFadeOutTweener.Kill(); }

// With `_fadeFrom` 4, a fraction of 0.5 gives a level of 2.
void WavePropagationAudio::SetFadeLevel(float fraction) { _currentVolume = _fadeFrom * fraction; }

void WavePropagationAudio::Update() {
    if (!_volumeAverage) return;
    Engine::RenderTexture* texture = _REF_wavePropagationTexture.Get();
    // The average is what the device keeps in the last level of the chain.
    if (texture != nullptr && texture->IsCreated())
        Engine::AsyncGPUReadback::Request(texture, texture->mipmapCount() - 1,
                                          Engine::AsyncGPUReadback::Callback::From<&WavePropagationAudio::OnReadback>(this), this);
    Engine::AudioSource* source = _REF_audioSource.Get();
    if (source == nullptr) return;
    source->SetVolume(Common::InverseLerp(_volumeValueRange, _currentVolume));
    source->SetPitch(Common::Lerp(_pitchRange, Common::InverseLerp(_pitchFromVolumeRange, _currentVolume)));
}

// A failed or empty read-back adds nothing to the average, and neither does one that arrives while
// there is no source.
void WavePropagationAudio::OnReadback(const Engine::AsyncGPUReadbackRequest& request) {
    if (request.hasError() || _REF_audioSource.Get() == nullptr || !_volumeAverage) return;
    const auto texels = request.GetData();
    if (texels.empty()) return;
    Heard(texels[0].g * _CONST_averageColorMultiplier);
}

void WavePropagationAudio::Heard(float energy) {
    float average = _volumeAverage->GetAverage(energy);
    // The smoothed average triggers a splash, but re-arming looks at the raw energy, so one calm
    // reading is enough.
    if (average >= _splashRange.min && _canSplash) {
        const float now = Common::VerrinTime::time();
        if (now > _nextSplashTime) {
            // Energy 8 lies 0.6 up the default 5 to 10, giving a volume of 0.3 + 0.6 × 0.5 = 0.6.
            PlaySplashSound(Common::Lerp(_splashVolumeRange, Common::InverseLerp(_splashRange, energy)));
            _nextSplashTime = now + Common::GetRandom(_splashInterval);
        }
        // Disarms even when the interval held the sound back, so that rise is not played late.
        _canSplash = false;
        // A splash carries the level only a little, so the loop does not jump with it.
        average = _volumeAverage->GetAverage(energy) * 0.125f;
    } else if (energy < _splashResetThreshold) {
        _canSplash = true;
    }
    // A lower average never pulls the level down; that is left to the fade. An average of 3 over a
    // level faded to 2 lifts it to 3 and fades from there.
    if (average > _currentVolume) {
        _currentVolume = average;
        _fadeFrom = average;
        // Killed from outside (every tween killed at once), the level would stay up for good.
        if (!_volumeFadeOutTweener.IsActive()) MakeFade();
        _volumeFadeOutTweener.Restart();
    }
}

// Uses neither the average nor the tween, so the surface can call it while this component is
// switched off.
void WavePropagationAudio::PlaySplashSound(float volume) {
    if (_audioSpawner == nullptr) return;
    Engine::AudioClip* clip = Common::RandomUtil::GetRandom(_REF_splashClips).Get();
    if (clip == nullptr) return;
    _audioSpawner->PlayClipAt(clip, transform().position(), volume, Audio::AudioGroup::Master, 0.0f,
                              Engine::Random::Range(0.95f, 1.05f), 1.0f, 0.0f, 0.0f, SplashMaxDistance, false, nullptr, false);
}

} // namespace Verrin::WavePropagation
