/*
 * Alternates between waiting and flashing, with _timer holding the next start and _playingTime the
 * position in the current flash.
 */
#include "packages/effects/looks/LightProceduralAnimationCurve.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Time.h"

namespace Verrin::Effects {

void LightProceduralAnimationCurve::Update() {
    const float now = Engine::Time::time();
    // _timer starts at 0, so the first flash begins as soon as game time is above 0.
    if (now > _timer) {
        _isPlaying = true;
        _timer = now + Engine::Random::Range(1.0f, 10.0f);
    }
    if (!_isPlaying) return;
    _playingTime += Engine::Time::deltaTime();
    const float intensity = _LightCurve.Evaluate(_playingTime);
    if (Engine::Light* light = _REF_Light.Get()) light->SetIntensity(intensity);
    // Four intensity units per spark.
    const int sparks = static_cast<int>(std::trunc(intensity)) / 4;
    if (sparks > 0)
        if (Engine::ParticleSystem* particles = _REF_SparkParticles.Get()) particles->Emit(sparks);
    if (_playingTime > 1.0f) {
        if (Engine::Light* light = _REF_Light.Get()) light->SetIntensity(0.0f);
        _playingTime = 0.0f;
        _isPlaying = false;
    }
}

} // namespace Verrin::Effects
