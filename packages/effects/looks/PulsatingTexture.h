#pragma once
// Pulses the main colour of a material as PulsatingText pulses a text's colour. The material is the
// one set, shared by everything that shows it: disabled, it gives the material back its first colour,
// so the asset does not keep a pulse (and the next scene's start a brighter colour). Main thread only.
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
    void OnDisable() override;

private:
    Engine::Color _initColor;
    // The material _initColor was read from, the one to give it back to.
    Engine::Handle<Engine::Material> _readFrom;
};

} // namespace Verrin::Effects
