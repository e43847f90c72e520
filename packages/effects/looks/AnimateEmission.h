#pragma once
// Keeps a renderer glowing with a light: each frame its material's "_EmissionColor" is the light's
// colour times its intensity times a multiplier, alpha included. Works on the renderer's own material
// instance. Main thread only.
#include "engine/core/Handle.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class AnimateEmission : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Renderer> _Renderer;
    Engine::Handle<Engine::Light> _LightToImmitate;
    float _Multiplier = 1.0f;

protected:
    void Update() override;
};

} // namespace Verrin::Effects
