/*
 * Keeps two lookups for the decal layer, from renderer to receiver and from decal kind to its
 * textures, plus the layer's on/off switch. Receivers fill and clear the lookups as they are
 * enabled, painted and disabled; drawers only query them. Keys are handle identities and values
 * are handles, so queries have to pass over objects that have died since they were registered.
 */
#include "packages/texture-decals/TextureDecalManager.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "packages/texture-decals/TextureDecalReceiver.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace Verrin::TextureDecals {

namespace {

struct DecalRegistryState {
    std::unordered_map<uint64_t, Engine::Handle<TextureDecalReceiver>> receivers; // by renderer identity
    std::unordered_map<uint64_t, std::vector<Engine::Handle<Engine::RenderTexture>>> textures; // by kind identity
};

struct DecalSwitchState {
    bool enabled = true;
};

// The lookups and the switch are separate states because they are torn down at different ranks,
// LiveObjects and Services.
DecalRegistryState& Registry() { return Engine::EngineState::Get<DecalRegistryState>(Engine::TeardownRank::LiveObjects); }
DecalSwitchState& Switch() { return Engine::EngineState::Get<DecalSwitchState>(Engine::TeardownRank::Services); }

// The handle takes a non-const pointer, hence the cast; only the identity is read and the asset is
// not changed. Two kinds with equal settings still have different keys.
uint64_t KindKey(const TextureDecalSO& decalSO) {
    return Engine::Handle<TextureDecalSO>(const_cast<TextureDecalSO*>(&decalSO)).IdentityKey();
}

} // namespace

bool TextureDecalManager::IsEnabled() noexcept { return Switch().enabled; }
void TextureDecalManager::SetIsEnabled(bool enabled) noexcept { Switch().enabled = enabled; }

void TextureDecalManager::RegisterRenderer(const Engine::Handle<Engine::Renderer>& renderer,
                                           const Engine::Handle<TextureDecalReceiver>& decalReceiver) {
    if (renderer.IsNull()) return;
    // try_emplace leaves an existing entry alone, so the first receiver keeps the renderer and the
    // second call only logs.
    auto [it, added] = Registry().receivers.try_emplace(renderer.IdentityKey(), decalReceiver);
    if (!added)
        Engine::Log::Exception(Engine::InvalidOperationException("The renderer '" + renderer->sceneObject().name() +
                                                                 "' already has a texture-decal receiver."),
                               renderer.Get());
}

void TextureDecalManager::UnregisterRenderer(const Engine::Handle<Engine::Renderer>& renderer) {
    Registry().receivers.erase(renderer.IdentityKey());
}

bool TextureDecalManager::TryGetDecalReceiver(const Engine::Renderer& renderer, TextureDecalReceiver*& decalReceiver) {
    // Cleared first, so each false return leaves the caller with null rather than a stale pointer.
    decalReceiver = nullptr;
    auto& receivers = Registry().receivers;
    auto it = receivers.find(Engine::Handle<Engine::Renderer>(const_cast<Engine::Renderer*>(&renderer)).IdentityKey());
    if (it == receivers.end()) return false;
    TextureDecalReceiver* receiver = it->second.Get();
    // An entry alone is not enough: a destroyed, inactive or disabled receiver counts as no
    // receiver, though its entry stays in the map.
    if (receiver == nullptr || !receiver->isActiveAndEnabled()) return false;
    decalReceiver = receiver;
    return true;
}

void TextureDecalManager::RegisterTexture(const TextureDecalSO& decalSO, Engine::RenderTexture& texture) {
    // Indexing creates the kind's set on first use. The lookups below use find instead, so asking
    // about an unpainted kind adds nothing.
    auto& set = Registry().textures[KindKey(decalSO)];
    const Engine::Handle<Engine::RenderTexture> handle(&texture);
    if (std::find(set.begin(), set.end(), handle) == set.end()) set.push_back(handle);
}

void TextureDecalManager::UnregisterTexture(const TextureDecalSO& decalSO, const Engine::RenderTexture& texture) {
    auto& textures = Registry().textures;
    auto it = textures.find(KindKey(decalSO));
    if (it == textures.end()) return;
    const uint64_t key = Engine::Handle<Engine::RenderTexture>(const_cast<Engine::RenderTexture*>(&texture)).IdentityKey();
    // Also sweeps out handles whose texture has died, so dead entries do not pile up. The set
    // itself stays, even when empty.
    std::erase_if(it->second, [key](const Engine::Handle<Engine::RenderTexture>& h) { return h.IdentityKey() == key || h.IsNull(); });
}

// The result is a separate list, so the caller may register or unregister textures while walking
// it. The pointers are not owned and hold only as long as the textures live.
std::vector<Engine::RenderTexture*> TextureDecalManager::GetDecalTextures(const TextureDecalSO& decalSO) {
    std::vector<Engine::RenderTexture*> live;
    auto& textures = Registry().textures;
    auto it = textures.find(KindKey(decalSO));
    if (it == textures.end()) return live;
    for (const auto& texture : it->second)
        if (Engine::RenderTexture* t = texture.Get()) live.push_back(t);
    return live;
}

int32_t TextureDecalManager::DecalTextureCount(const TextureDecalSO& decalSO) {
    auto& textures = Registry().textures;
    auto it = textures.find(KindKey(decalSO));
    if (it == textures.end()) return 0;
    // Counts live handles, not the size of the set: three registered textures of which one was
    // destroyed give 2, matching the length of GetDecalTextures.
    return static_cast<int32_t>(std::count_if(it->second.begin(), it->second.end(),
                                              [](const Engine::Handle<Engine::RenderTexture>& h) { return !h.IsNull(); }));
}

} // namespace Verrin::TextureDecals
