/*
 * Eases the source's volume by the transform's speed in each fixed step, under a ceiling that a
 * tween moves separately. Awake stores the starting position and begins the fade-in; the fixed
 * step then reads whatever ceiling the tween has last written.
 */
#include "packages/audio/VelocityBasedVolume.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"
#include "engine/tween/Tweens.h"

namespace Verrin::Audio {

void VelocityBasedVolume::Awake() {
    _audioSource = GetComponent<Engine::AudioSource>();
    if (Engine::Transform* tracked = _transformToTrack.Get()) _lastPos = tracked->localPosition();
    FadeInVolume();
}

void VelocityBasedVolume::FixedUpdate() {
    Engine::Transform* tracked = _transformToTrack.Get();
    Engine::AudioSource* source = _audioSource.Get();
    if (tracked == nullptr || source == nullptr) return;
    const float step = Engine::Time::fixedDeltaTime();
    const float rate = step > 0.0f ? (tracked->localPosition() - _lastPos).magnitude() / step : 0.0f;
    // At speed 3 the default ranges give 0.5; with the ceiling at 0.5 as well, the target is 0.25.
    const float target = Common::Lerp(_volumeMinMax, Common::InverseLerp(_velocityThreshold, rate)) * _maxAudioVolume;
    const float current = source->volume();
    source->SetVolume(current + (target - current) * Engine::Mathf::Clamp01(_lerpSpeed * step));
    _lastPos = tracked->localPosition();
}

void VelocityBasedVolume::FadeInVolume() { FadeTo(1.0f); }
void VelocityBasedVolume::FadeOutVolume() { FadeTo(0.0f); }

void VelocityBasedVolume::FadeTo(float end) {
    // Ends a running fade first, since two tweens would otherwise both write the ceiling. The new
    // one works from the current value, so reversing halfway does not jump.
    if (_fade.IsActive()) _fade.Kill();
    _fade = Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [this] { return _maxAudioVolume; }),
                               Engine::Delegate<void(float)>::FromLambda(this, [this](float v) { _maxAudioVolume = v; }),
                               end, _fadeInOutDuration);
    _fade.SetTarget(this);
}

} // namespace Verrin::Audio
