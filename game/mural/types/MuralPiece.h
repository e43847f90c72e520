#pragma once
// One piece of a mural: shows its part of the mural's picture on its front face. The picture's place
// is written as the tiling and offset "_MainTex_ST" of the front-face renderer's property block:
// (1, 1, offset + base offset). A piece without a front-face renderer logs and shows nothing.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave {

class MuralPiece : public Engine::SceneComponent {
public:
    static constexpr const char* TextureOffsetProperty = "_MainTex_ST";

    MuralPiece();
    static void CopyFields(const MuralPiece& from, MuralPiece& to);

    void SetUVOffset(Engine::Vector2 offset);

    // Editor data.
    void SetFrontFaceRenderer(Engine::Renderer* renderer) { _frontFaceRenderer = renderer; }
    void SetBaseUVOffset(Engine::Vector2 offset) { _baseUVOffset = offset; }

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<Engine::Renderer> _frontFaceRenderer;
    Engine::Vector2 _baseUVOffset{0.0f, 0.0f};
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace Verrin::WildWeave
