#pragma once
// A light that flickers now and then: a flash plays the curve on the light's intensity for one second
// (sparks flying in proportion), and the next flash begins 1 to 10 seconds after the last one began.
// Between flashes the light is dark. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class LightProceduralAnimationCurve : public Engine::SceneComponent {
public:
    Engine::AnimationCurve _LightCurve;
    Engine::Handle<Engine::Light> _REF_Light;
    Engine::Handle<Engine::ParticleSystem> _REF_SparkParticles;

    bool IsFlashing() const noexcept { return _isPlaying; }
    // The game time at which the next flash begins.
    float NextFlashTime() const noexcept { return _timer; }

protected:
    void Update() override;

private:
    float _timer = 0.0f;
    float _playingTime = 0.0f;
    bool _isPlaying = false;
};

} // namespace Verrin::Effects
