#pragma once
// Gives one renderer its own main colour, emission colour and texture-atlas cell through a property
// block added to the renderer's own, leaving the shared material alone. Applied once, when the
// component wakes; the renderer is the one on the same object unless another is set. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

// Columns and rows of an atlas, and the chosen cell counted from 1.
struct TextureAtlasSettings {
    Engine::Vector2Int Dimensions{1, 1};
    Engine::Vector2Int GridCell{1, 1};

    // Scale and offset of the cell as a "_MainTex_ST" vector.
    Engine::Vector4 ScaleAndOffset() const;
};

class PropertyBlockSetter : public Engine::SceneComponent {
public:
    Engine::Color _ColorToSet = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color _EmissionColorToSet = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    TextureAtlasSettings _TextureAtlasSettings;
    Engine::Handle<Engine::Renderer> _renderer;

    void SetProperties();
    const Engine::MaterialPropertyBlock& Block() const noexcept { return _block; }

protected:
    void Awake() override { SetProperties(); }

private:
    Engine::MaterialPropertyBlock _block;
};

} // namespace Verrin::Effects
