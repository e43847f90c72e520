/*
 * Takes a base colour on enabling and multiplies that by the curve on each frame.
 */
#include "packages/effects/looks/FadeInColor.h"

#include "engine/scene/Time.h"

namespace Verrin::Effects {

void FadeInColor::OnEnable() {
    Engine::Light* light = _REF_Light.Get();
    if (light == nullptr) return;
    _initColor = light->color();
    // Set here already, so the plain colour does not stay until the next Update.
    light->SetColor(_initColor * _Curve.Evaluate(_timer));
}

void FadeInColor::Update() {
    _timer += Engine::Time::deltaTime();
    if (Engine::Light* light = _REF_Light.Get()) light->SetColor(_initColor * _Curve.Evaluate(_timer));
}

} // namespace Verrin::Effects
