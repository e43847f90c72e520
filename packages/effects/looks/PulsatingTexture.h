#pragma once
// Pulses the main colour of a material as PulsatingText pulses a text's colour. The material is the
// one set, shared by everything that shows it. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class PulsatingTexture : public Engine::SceneComponent {
public:
    float _Speed = 1.0f;
    float _Brightness = 1.0f;
    Engine::Handle<Engine::Material> _REF_Material;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Color _initColor;
};

} // namespace Verrin::Effects
