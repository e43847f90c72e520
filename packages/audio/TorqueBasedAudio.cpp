/*
 * Turns the change in a transform's local rotation between fixed steps into a target value, then
 * moves the source's property part of the way there. Awake takes the first rotation to compare
 * with, and the derived class supplies the range, the read and the write.
 */
#include "packages/audio/TorqueBasedAudio.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/math/VerrinMath.h"

namespace Verrin::Audio {

void TorqueBasedAudio::Awake() {
    _audioSource = GetComponent<Engine::AudioSource>();
    if (Engine::Transform* tracked = _transformToTrack.Get()) _lastRot = tracked->localRotation();
}

void TorqueBasedAudio::FixedUpdate() {
    Engine::Transform* tracked = _transformToTrack.Get();
    Engine::AudioSource* source = _audioSource.Get();
    if (tracked == nullptr || source == nullptr) return;
    const float step = Engine::Time::fixedDeltaTime();
    const float rate = Common::VerrinMath::Torque(tracked->localRotation(), _lastRot, 2.0f, 4.0f, 0.0f, 1.0f).magnitude();
    const float target = Common::Lerp(OutputRange(), Common::InverseLerp(_angularVelocityThreshold, rate));
    const float current = Read(*source);
    // The clamp stops a long step from overshooting; a factor of 1 lands on the target.
    Write(*source, current + (target - current) * Engine::Mathf::Clamp01(_lerpSpeed * step));
    _lastRot = tracked->localRotation();
}

} // namespace Verrin::Audio
