#include "packages/effects/looks/InstancedSecondaryTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Effects {

void InstancedSecondaryTexture::Awake() {
    static const int offsetId = Engine::Shader::PropertyToID("_SecondaryOffset");
    if (_renderer.IsNull()) _renderer = sceneObject().GetComponent<Engine::Renderer>();
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) {
        Engine::Log::Error("InstancedSecondaryTexture has no renderer to set.", this);
        return;
    }
    // On top of what the renderer's block already holds, so another setter's values stay.
    renderer->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetVector(offsetId, Engine::Vector4(_offset.x, _offset.y, 0.0f, 0.0f));
    renderer->SetPropertyBlock(_propertyBlock);
}

} // namespace Verrin::Effects
