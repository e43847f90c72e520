#pragma once
// Brings a light up along a curve of time: enabled, the light goes dark and then each frame shines at
// the curve at the time played so far times the intensity it had when enabled. The time only grows:
// enabled again, the curve goes on where it stopped. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class FadeInLight : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Light> _REF_Light;
    Engine::AnimationCurve _Curve;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _initIntensity = 0.0f;
    float _timer = 0.0f;
};

} // namespace Verrin::Effects
