/*
 * Stores the light's intensity on enabling, then drives the light from that value.
 */
#include "packages/effects/looks/FadeInLight.h"

#include "engine/scene/Time.h"

namespace Verrin::Effects {

void FadeInLight::OnEnable() {
    Engine::Light* light = _REF_Light.Get();
    if (light == nullptr) return;
    // Read before the light is set to 0; the other way round, every later product would be 0.
    _initIntensity = light->intensity();
    light->SetIntensity(0.0f);
}

void FadeInLight::Update() {
    _timer += Engine::Time::deltaTime();
    if (Engine::Light* light = _REF_Light.Get()) light->SetIntensity(_Curve.Evaluate(_timer) * _initIntensity);
}

} // namespace Verrin::Effects
