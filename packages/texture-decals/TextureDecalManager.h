#pragma once
// The registry of the texture-decal layer: which receiver paints a renderer, and every decal texture
// made for a kind of decal. Drawers find a receiver through the renderer they hit and fade or redraw
// all textures of their kind through it. Entries are kept by identity and never keep a renderer or a
// texture alive; a destroyed one simply no longer matches.
//
// IsEnabled is the layer's switch (on until set): drawers test it before drawing anything. The state
// lives in the engine's state (reset with it). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Verrin::TextureDecals {

class TextureDecalReceiver;
class TextureDecalSO;

class TextureDecalManager {
public:
    TextureDecalManager() = delete;

    static bool IsEnabled() noexcept;
    static void SetIsEnabled(bool enabled) noexcept;

    // Adds the pair. A renderer registered already keeps its receiver; the second registration is
    // logged as an exception (InvalidOperationException) and changes nothing.
    static void RegisterRenderer(const Engine::Handle<Engine::Renderer>& renderer,
                                 const Engine::Handle<TextureDecalReceiver>& decalReceiver);
    // Removes the renderer's entry, if any; a destroyed renderer's handle still finds its entry.
    static void UnregisterRenderer(const Engine::Handle<Engine::Renderer>& renderer);
    // True and the receiver when the renderer belongs to a live, enabled receiver.
    static bool TryGetDecalReceiver(const Engine::Renderer& renderer, TextureDecalReceiver*& decalReceiver);

    // Add a texture to (creating the set) or remove it from the kind's set; a texture is in a set once.
    static void RegisterTexture(const TextureDecalSO& decalSO, Engine::RenderTexture& texture);
    static void UnregisterTexture(const TextureDecalSO& decalSO, const Engine::RenderTexture& texture);
    // The kind's live textures, in registration order; empty for a kind never painted.
    static std::vector<Engine::RenderTexture*> GetDecalTextures(const TextureDecalSO& decalSO);
    static int32_t DecalTextureCount(const TextureDecalSO& decalSO);
};

} // namespace Verrin::TextureDecals
