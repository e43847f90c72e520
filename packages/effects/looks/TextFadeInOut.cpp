/*
 * Keeps a handle to the renderer's material from waking, then adds up frame time and writes the
 * curve's grey to it each frame.
 */
#include "packages/effects/looks/TextFadeInOut.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Verrin::Effects {

void TextFadeInOut::Awake() {
    if (auto* renderer = sceneObject().GetComponent<Engine::Renderer>()) _REF_mainMaterial = renderer->material();
}

void TextFadeInOut::Update() {
    _timer += Engine::Time::deltaTime();
    // After 0.25 s at speed 2 the curve is read at 0.5.
    const float v = _TransparencyCurve.Evaluate(_timer * _AnimationSpeed) + 0.5f;
    if (Engine::Material* material = _REF_mainMaterial.Get()) material->SetColor(Engine::Color(v, v, v, v));
}

} // namespace Verrin::Effects
