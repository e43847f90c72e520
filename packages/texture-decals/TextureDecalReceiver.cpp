/*
 * Gives a set of renderers their own decal textures, one per decal kind. A drawer asks for the
 * texture through EnsureRendererHasMaterial, which creates it on first use, together with a copy
 * of the kind's material that shows it, and appends that copy to the renderer hit. Remove undoes
 * all of this for one kind, and OnDisable does so for every kind. While enabled, the receiver's
 * renderers are also listed in TextureDecalManager, and _registered records whether they are, so
 * that the list can be swapped at run time.
 */
#include "packages/texture-decals/TextureDecalReceiver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace Verrin::TextureDecals {

namespace {

// Made on first use and then kept, so the name is looked up once and not during static
// initialisation.
const Engine::ShaderPropertyId& MainTexId() {
    static const Engine::ShaderPropertyId id("_MainTex");
    return id;
}
const Engine::ShaderPropertyId& UVChannelId() {
    static const Engine::ShaderPropertyId id("_UVChannel");
    return id;
}

uint64_t DecalKindKey(const TextureDecalSO& decalSO) {
    return Engine::Handle<TextureDecalSO>(const_cast<TextureDecalSO*>(&decalSO)).IdentityKey();
}

// A size of 5 at Half is 2.5 and gives 2, while 7 is 3.5 and gives 4. A size of 1 at Quarter
// rounds to 0 and is raised to 1, since a texture needs at least one texel.
int ScaledSize(int size, float factor) {
    // Halves to even, as the default rounding mode does; never below one texel.
    return std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(size) * factor)));
}

// Colour only, depth untouched. Whatever target was active before (a camera's, a drawer's) is active
// again afterwards: a decal made in the middle of someone else's drawing must not redirect it.
void ClearToTransparent(Engine::RenderTexture& texture) {
    Engine::RenderTexture* const previous = Engine::RenderTexture::active();
    auto* clear = new Engine::CommandBuffer("Texture Decal Clear");
    clear->SetRenderTarget(&texture);
    clear->ClearRenderTarget(false, true, Engine::Color(0, 0, 0, 0));
    Engine::Graphics::ExecuteCommandBuffer(*clear);
    clear->Release();
    Engine::RenderTexture::SetActive(previous);
}

} // namespace

float TextureDecalReceiver::ScaleFactor(TextureScale scale) {
    switch (scale) {
    case TextureScale::Quarter: return 0.25f;
    case TextureScale::Half: return 0.5f;
    case TextureScale::Full: return 1.0f;
    case TextureScale::Double: return 2.0f;
    }
    // Reached only by a value outside the four scales, such as a number cast to the enum.
    throw Engine::ArgumentOutOfRangeException("textureScale", "Not a texture scale: " +
                                                                  std::to_string(static_cast<int32_t>(scale)));
}

void TextureDecalReceiver::SetRenderers(std::vector<Engine::Handle<Engine::Renderer>> renderers) {
    // Remembered before unregistering, because UnregisterRenderers sets _registered to false. The
    // old list must leave the registry before it is replaced, or its entries could no longer be
    // found; a receiver that is not registered just stores the new list.
    const bool registered = _registered;
    if (registered) UnregisterRenderers();
    _renderers = std::move(renderers);
    if (registered) RegisterRenderers();
}

Engine::RenderTexture* TextureDecalReceiver::GetOrCreateTexture(const TextureDecalSO& decalSO) {
    auto it = _decalTextures.find(DecalKindKey(decalSO));
    // An entry whose texture has been destroyed does not count, and a new texture is made for it
    // below.
    if (it != _decalTextures.end() && it->second.Decal.Texture) return it->second.Decal.Texture.Get();

    const float factor = ScaleFactor(_textureScale);
    Engine::RenderTextureDescriptor descriptor = decalSO.TextureDescriptor();
    // A kind of 512 by 256 at Quarter gets a texture of 128 by 64. The scale is read at creation
    // only, so a texture that exists is returned at the size it has.
    descriptor.width = ScaledSize(descriptor.width, factor);
    descriptor.height = ScaledSize(descriptor.height, factor);
    Engine::RenderTexture* texture = Engine::RenderTexture::GetTemporary(descriptor);
    texture->SetName(sceneObject().name());

    Engine::Material* copy = nullptr;
    if (const Engine::Material* material = decalSO.Material()) {
        // The copy carries this receiver's texture and UV channel. Setting them on the kind's own
        // material would show this decal wherever that material is used. A kind without a material
        // still gets a texture, with a null copy.
        copy = new Engine::Material(*material);
        copy->SetTexture(MainTexId(), texture);
        copy->SetInt(UVChannelId(), static_cast<int32_t>(_uvChannel));
    }
    TextureDecalManager::RegisterTexture(decalSO, *texture);
    KindDecals& decals = _decalTextures[DecalKindKey(decalSO)];
    decals.Kind = const_cast<TextureDecalSO*>(&decalSO);
    decals.Decal = DecalTexture{texture, copy};
    // Done before the texture is handed out, so the first decal is painted onto fully transparent
    // pixels.
    ClearToTransparent(*texture);
    return texture;
}

Engine::RenderTexture* TextureDecalReceiver::EnsureRendererHasMaterial(Engine::Renderer& renderer,
                                                                      const TextureDecalSO& decalSO) {
    Engine::RenderTexture* texture = GetOrCreateTexture(decalSO);
    // Taken after GetOrCreateTexture, which guarantees that the entry exists and is filled.
    KindDecals& decals = _decalTextures[DecalKindKey(decalSO)];
    const Engine::Handle<Engine::Renderer> handle(&renderer);
    const bool known = std::any_of(decals.RenderersWithDecal.begin(), decals.RenderersWithDecal.end(),
                                   [&](const Engine::Handle<Engine::Renderer>& r) { return r.IdentityKey() == handle.IdentityKey(); });
    // Recording the renderer keeps repeated hits from stacking the same material. A renderer with
    // materials A and B ends up with A, B and the copy, however often it is hit.
    if (!known) {
        decals.RenderersWithDecal.push_back(handle);
        if (Engine::Material* material = decals.Decal.Material.Get()) {
            std::vector<Engine::Handle<Engine::Material>> materials = renderer.sharedMaterials();
            materials.emplace_back(material);
            renderer.SetSharedMaterials(std::move(materials));
        }
    }
    return texture;
}

// Works from the outside in: the material leaves the renderers first, then the texture leaves the
// registry and is released, and last the material is destroyed, so no renderer is left pointing at
// a destroyed one. The map entry stays, emptied; erasing it is the caller's task.
void TextureDecalReceiver::Remove(KindDecals& decals) {
    Engine::Material* material = decals.Decal.Material.Get();
    for (const auto& handle : decals.RenderersWithDecal) {
        Engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr || material == nullptr) continue;
        std::vector<Engine::Handle<Engine::Material>> materials = renderer->sharedMaterials();
        auto found = std::find(materials.begin(), materials.end(), Engine::Handle<Engine::Material>(material));
        // The renderer's materials may have been replaced since; then there is nothing of ours to
        // take out and its list is left alone.
        if (found == materials.end()) continue;
        materials.erase(found);
        renderer->SetSharedMaterials(std::move(materials));
    }
    decals.RenderersWithDecal.clear();
    if (Engine::RenderTexture* texture = decals.Decal.Texture.Get()) {
        if (const TextureDecalSO* kind = decals.Kind.Get()) TextureDecalManager::UnregisterTexture(*kind, *texture);
        // A released texture must not stay the active target, or later drawing would still go to
        // it.
        if (Engine::RenderTexture::active() == texture) Engine::RenderTexture::SetActive(nullptr);
        Engine::RenderTexture::ReleaseTemporary(texture);
    }
    if (material != nullptr) Engine::Object::Destroy(material);
    decals.Decal = {};
}

bool TextureDecalReceiver::RemoveDecals(const TextureDecalSO& decalSO) {
    auto it = _decalTextures.find(DecalKindKey(decalSO));
    if (it == _decalTextures.end()) return false;
    // Read before Remove, which resets the entry. The result is therefore false for a kind whose
    // texture had already died, even though its entry is dropped here.
    const bool hadTexture = !it->second.Decal.Texture.IsNull();
    Remove(it->second);
    _decalTextures.erase(it);
    return hadTexture;
}

TextureDecalReceiver::DecalTexture TextureDecalReceiver::DecalTextureOf(const TextureDecalSO& decalSO) const {
    auto it = _decalTextures.find(DecalKindKey(decalSO));
    // Looks up without creating an entry; a kind never painted gives empty handles.
    return it == _decalTextures.end() ? DecalTexture{} : it->second.Decal;
}

void TextureDecalReceiver::RegisterRenderers() {
    _registered = true;
    const Engine::Handle<TextureDecalReceiver> self(this);
    for (const auto& renderer : _renderers) TextureDecalManager::RegisterRenderer(renderer, self);
}

void TextureDecalReceiver::UnregisterRenderers() {
    // Cleared here so that a SetRenderers call on a disabled receiver does not register anything;
    // OnEnable then registers the new list.
    _registered = false;
    const Engine::Handle<TextureDecalReceiver> self(this);
    for (const auto& renderer : _renderers) {
        // Only this receiver's own entries: a renderer another receiver registered first stays theirs.
        TextureDecalReceiver* owner = nullptr;
        if (Engine::Renderer* r = renderer.Get(); r != nullptr && TextureDecalManager::TryGetDecalReceiver(*r, owner) && owner != this)
            continue;
        TextureDecalManager::UnregisterRenderer(renderer);
    }
}

void TextureDecalReceiver::OnEnable() { RegisterRenderers(); }

void TextureDecalReceiver::OnDisable() {
    UnregisterRenderers();
    // Remove empties each entry without erasing it from the map, which keeps this loop's iterator
    // valid; the map is cleared only afterwards. Decals therefore do not survive a disable, and
    // enabling again starts with none.
    for (auto& [key, decals] : _decalTextures) Remove(decals);
    _decalTextures.clear();
}

} // namespace Verrin::TextureDecals
