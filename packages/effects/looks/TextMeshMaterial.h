#pragma once
// Gives the renderer of the text mesh on its object a fixed shared material when it wakes (a text
// mesh's renderer otherwise shows the font's). Main thread only.
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class TextMeshMaterial : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Material> _material;

protected:
    void Awake() override;
};

} // namespace Verrin::Effects
