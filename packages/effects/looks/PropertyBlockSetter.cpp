#include "packages/effects/looks/PropertyBlockSetter.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Effects {

Engine::Vector4 TextureAtlasSettings::ScaleAndOffset() const {
    // A zero size would divide by zero: such an atlas counts as one cell.
    const float columns = Dimensions.x > 0 ? static_cast<float>(Dimensions.x) : 1.0f;
    const float rows = Dimensions.y > 0 ? static_cast<float>(Dimensions.y) : 1.0f;
    return {1.0f / columns, 1.0f / rows, static_cast<float>(GridCell.x - 1) / columns,
            static_cast<float>(GridCell.y - 1) / rows};
}

void PropertyBlockSetter::SetProperties() {
    static const int colorId = Engine::Shader::PropertyToID("_Color");
    static const int emissionId = Engine::Shader::PropertyToID("_EmissionColor");
    static const int mainTexStId = Engine::Shader::PropertyToID("_MainTex_ST");
    if (_renderer.IsNull()) _renderer = sceneObject().GetComponent<Engine::Renderer>();
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) {
        Engine::Log::Error("PropertyBlockSetter has no renderer to set.", this);
        return;
    }
    // On top of what the renderer's block already holds, so another setter's values stay.
    renderer->GetPropertyBlock(_block);
    _block.SetColor(colorId, _ColorToSet);
    _block.SetColor(emissionId, _EmissionColorToSet);
    _block.SetVector(mainTexStId, _TextureAtlasSettings.ScaleAndOffset());
    renderer->SetPropertyBlock(_block);
}

} // namespace Verrin::Effects
