/*
 * Measures a transform's speed from its local positions in successive fixed steps and eases the
 * source's pitch towards the matching point of the pitch range. Awake stores the first position,
 * so the first step has something to compare with.
 */
#include "packages/audio/VelocityBasedPitch.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Audio {

void VelocityBasedPitch::Awake() {
    _audioSource = GetComponent<Engine::AudioSource>();
    if (Engine::Transform* tracked = _transformToTrack.Get()) _lastPos = tracked->localPosition();
}

void VelocityBasedPitch::FixedUpdate() {
    Engine::Transform* tracked = _transformToTrack.Get();
    Engine::AudioSource* source = _audioSource.Get();
    if (tracked == nullptr || source == nullptr) return;
    const float step = Engine::Time::fixedDeltaTime();
    const float rate = step > 0.0f ? (tracked->localPosition() - _lastPos).magnitude() / step : 0.0f;
    // With the default ranges, a speed of 3 lies halfway between 1 and 5, giving a target of
    // 1.505.
    const float target = Common::Lerp(_pitchMinMax, Common::InverseLerp(_velocityThreshold, rate));
    const float current = source->pitch();
    source->SetPitch(current + (target - current) * Engine::Mathf::Clamp01(_lerpSpeed * step));
    _lastPos = tracked->localPosition();
}

} // namespace Verrin::Audio
