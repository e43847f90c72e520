#pragma once
// A kind of texture decal (a data asset): the material that shows the decal texture over an object, the
// size of its textures before a receiver's scale, and their format. The material samples the decal
// texture through "_MainTex" and picks its UV set through the integer "_UVChannel". Read from JSON:
//
//   {"type": "TextureDecalSO", "name": ..., "_material": <material key or null>,
//    "_defaultTextureSize": int 1 .. 8192 (1024), "_format": "R8G8B8A8_UNorm" | "R8G8B8A8_SRGB" |
//    "R16G16B16A16_SFloat" | "R32G32B32A32_SFloat" ("R8G8B8A8_UNorm")}
//
// A field left out keeps its default; a value of the wrong kind, a size out of range, an unknown format
// or a key naming no loaded material is an ArgumentException (the loader drops the asset). Main thread.
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Verrin::TextureDecals {

enum class DecalTextureFormat : int { R8G8B8A8_UNorm = 0, R8G8B8A8_SRGB = 1, R16G16B16A16_SFloat = 2, R32G32B32A32_SFloat = 3 };

class TextureDecalSO : public Engine::Object {
public:
    static constexpr const char* AssetTypeName = "TextureDecalSO";
    static constexpr int MaxTextureSize = 8192;

    TextureDecalSO() = default;
    explicit TextureDecalSO(std::string name) : Engine::Object(std::move(name)) {}

    Engine::Material* Material() const noexcept { return _material.Get(); }
    int DefaultTextureSize() const noexcept { return _defaultTextureSize; }
    DecalTextureFormat Format() const noexcept { return _format; }
    // Size by size texels in the format, no depth, no mips.
    Engine::RenderTextureDescriptor TextureDescriptor() const;

    // Editor data. The size throws ArgumentOutOfRangeException outside 1 .. MaxTextureSize.
    void SetMaterial(Engine::Material* material) noexcept { _material = material; }
    void SetDefaultTextureSize(int size);
    void SetFormat(DecalTextureFormat format) noexcept { _format = format; }

    friend void from_json(const nlohmann::json& json, TextureDecalSO& decal);

private:
    Engine::Handle<Engine::Material> _material;
    int _defaultTextureSize = 1024;
    DecalTextureFormat _format = DecalTextureFormat::R8G8B8A8_UNorm;
};

} // namespace Verrin::TextureDecals
