#pragma once
// An object that can receive texture decals. Per kind of decal (TextureDecalSO) it keeps one render
// texture that drawers paint into, in the renderers' texture space, and its own copy of the kind's
// material showing that texture ("_MainTex", UV set "_UVChannel"), which it appends once to each renderer
// that asks (EnsureRendererHasMaterial), so the mesh is drawn again with the decal over it.
//
// A texture is made on first request: the kind's size scaled by TextureScale (rounded half to even, at
// least 1 texel), taken from the engine's temporary pool, named after this object, registered with the
// manager and cleared to transparent black; the render target active before stays active. While enabled
// the renderers are registered with TextureDecalManager under this receiver; disabling unregisters them and
// removes every kind's decals (material copies taken off the renderers, textures back to the pool), so a
// pooled object starts clean when enabled again. Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::TextureDecals {

class TextureDecalSO;

enum class TextureScale : int32_t { Quarter = 0, Half = 1, Full = 2, Double = 3 };
enum class UVChannel : int32_t { UV0 = 0, UV1 = 1 };

class TextureDecalReceiver : public Engine::SceneComponent {
public:
    struct DecalTexture {
        Engine::Handle<Engine::RenderTexture> Texture;
        Engine::Handle<Engine::Material> Material;
    };

    // 0.25, 0.5, 1 or 2; ArgumentOutOfRangeException for any other value.
    static float ScaleFactor(TextureScale scale);

    const std::vector<Engine::Handle<Engine::Renderer>>& Renderers() const noexcept { return _renderers; }
    // Editor data; an enabled receiver moves its registrations to the new list.
    void SetRenderers(std::vector<Engine::Handle<Engine::Renderer>> renderers);
    TextureScale textureScale() const noexcept { return _textureScale; }
    void SetTextureScale(TextureScale scale) noexcept { _textureScale = scale; }
    UVChannel uvChannel() const noexcept { return _uvChannel; }
    void SetUVChannel(UVChannel channel) noexcept { _uvChannel = channel; }

    // The texture for the kind, made now if there is none. ArgumentOutOfRangeException for a texture
    // scale outside the enumeration.
    Engine::RenderTexture* GetOrCreateTexture(const TextureDecalSO& decalSO);
    // Makes sure the texture exists and that the renderer carries the kind's material copy once; returns
    // the texture.
    Engine::RenderTexture* EnsureRendererHasMaterial(Engine::Renderer& renderer, const TextureDecalSO& decalSO);
    // Drops the kind's texture and material copy here; true when the kind had a texture.
    bool RemoveDecals(const TextureDecalSO& decalSO);
    // The kind's texture and material copy; null handles when it has none.
    DecalTexture DecalTextureOf(const TextureDecalSO& decalSO) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterTextureDecalFieldTables(); // the stored fields' table

    struct KindDecals {
        Engine::Handle<TextureDecalSO> Kind;
        DecalTexture Decal;
        std::vector<Engine::Handle<Engine::Renderer>> RenderersWithDecal;
    };
    void Remove(KindDecals& decals);
    void RegisterRenderers();
    void UnregisterRenderers();

    std::vector<Engine::Handle<Engine::Renderer>> _renderers;
    TextureScale _textureScale = TextureScale::Full;
    UVChannel _uvChannel = UVChannel::UV0;
    std::unordered_map<uint64_t, KindDecals> _decalTextures; // by the kind's identity
    bool _registered = false;
};

} // namespace Verrin::TextureDecals
