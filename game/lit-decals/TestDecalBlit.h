#pragma once
// An editor aid: copies two textures into a layer. When it first runs (with a layer set) it clears
// the layer and copies them; Blit() copies them again (missing ones as none) and Clear() clears.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneComponent.h"
#include "game/lit-decals/LitDecalRenderer.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

class TestDecalBlit : public Engine::SceneComponent {
public:
    // The editor's commands "Blit" and "Clear".
    void Blit();
    void Clear();

    void SetLitDecalRenderer(LitDecalRenderer* layer) { _litDecalRenderer = layer; }
    void SetTextures(Engine::Texture2D* albedo, Engine::Texture2D* packed) {
        _albedoTexture = albedo;
        _packedTexture = packed;
    }
    void SetSmoothnessMultiplier(float multiplier) noexcept { _smoothnessMultiplier = multiplier; }

protected:
    void Start() override;

private:
    friend void RegisterLitDecalFieldTables();

    Engine::Handle<LitDecalRenderer> _litDecalRenderer;
    Engine::Handle<Engine::Texture2D> _albedoTexture;
    Engine::Handle<Engine::Texture2D> _packedTexture;
    float _smoothnessMultiplier = 1.0f;
};

} // namespace Verrin::WildWeave::Rendering::LitDecal
