#pragma once
// Shifts a renderer's secondary texture by its own offset ("_SecondaryOffset") through a property
// block added to the renderer's own, applied once when the component wakes; the renderer is the one
// on the same object unless another is set. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class InstancedSecondaryTexture : public Engine::SceneComponent {
public:
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Vector2 _offset;

protected:
    void Awake() override;

private:
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace Verrin::Effects
