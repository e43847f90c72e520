/*
 * Samples the light afresh on each Update and stores no colour between frames, so changes made to
 * the light carry over to the glow.
 */
#include "packages/effects/looks/AnimateEmission.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Verrin::Effects {

void AnimateEmission::Update() {
    static const int emissionId = Engine::Shader::PropertyToID("_EmissionColor");
    Engine::Renderer* renderer = _Renderer.Get();
    Engine::Light* light = _LightToImmitate.Get();
    // With either handle empty, the material keeps the last emission written.
    if (renderer == nullptr || light == nullptr) return;
    if (Engine::Material* material = renderer->material())
        material->SetColor(emissionId, light->color() * light->intensity() * _Multiplier);
}

} // namespace Verrin::Effects
