/*
 * Turns a decal kind's stored fields into a render texture descriptor and fills those fields from
 * JSON. from_json looks up the material in the AssetRegistry, so that material has to be
 * registered before the kind is read. Each accepted value goes through the class's setters, and
 * TextureDescriptor later combines size and format on request.
 */
#include "packages/texture-decals/TextureDecalSO.h"

#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::TextureDecals {

namespace {
// The spelling must match exactly, case included, because from_json compares the whole string.
constexpr std::array<std::pair<std::string_view, DecalTextureFormat>, 4> FormatNames{{
    {"R8G8B8A8_UNorm", DecalTextureFormat::R8G8B8A8_UNorm},
    {"R8G8B8A8_SRGB", DecalTextureFormat::R8G8B8A8_SRGB},
    {"R16G16B16A16_SFloat", DecalTextureFormat::R16G16B16A16_SFloat},
    {"R32G32B32A32_SFloat", DecalTextureFormat::R32G32B32A32_SFloat},
}};
} // namespace

// The two 8-bit formats share ARGB32 and differ only in the sRGB flag; the float formats are
// linear.
Engine::RenderTextureDescriptor TextureDecalSO::TextureDescriptor() const {
    Engine::RenderTextureDescriptor d;
    d.width = _defaultTextureSize;
    d.height = _defaultTextureSize;
    d.depthBufferBits = 0;
    d.useMipMap = false;
    switch (_format) {
    case DecalTextureFormat::R8G8B8A8_UNorm: d.colorFormat = Engine::RenderTextureFormat::ARGB32; d.sRGB = false; break;
    case DecalTextureFormat::R8G8B8A8_SRGB: d.colorFormat = Engine::RenderTextureFormat::ARGB32; d.sRGB = true; break;
    case DecalTextureFormat::R16G16B16A16_SFloat: d.colorFormat = Engine::RenderTextureFormat::ARGBHalf; d.sRGB = false; break;
    case DecalTextureFormat::R32G32B32A32_SFloat: d.colorFormat = Engine::RenderTextureFormat::ARGBFloat; d.sRGB = false; break;
    }
    return d;
}

void TextureDecalSO::SetDefaultTextureSize(int size) {
    if (size < 1 || size > MaxTextureSize)
        throw Engine::ArgumentOutOfRangeException("size", "A decal texture's size must be 1 to 8192.");
    _defaultTextureSize = size;
}

void from_json(const nlohmann::json& json, TextureDecalSO& decal) {
    // A null material counts as left out. The other two fields have no such exception, so a null
    // there throws.
    if (auto it = json.find("_material"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) throw Engine::ArgumentException("'_material' must be a material key.");
        auto* material = Common::AssetRegistry::Find<Engine::Material>(it->get<std::string>());
        if (material == nullptr) throw Engine::ArgumentException("'_material' names no loaded material: " + it->get<std::string>());
        decal.SetMaterial(material);
    }
    if (auto it = json.find("_defaultTextureSize"); it != json.end()) {
        if (!it->is_number_integer()) throw Engine::ArgumentException("'_defaultTextureSize' must be a whole number.");
        // Read as long long so the range check sees the full number: 4294967552 narrowed to int
        // first could pass as 256.
        const auto size = it->get<long long>();
        // Checked before the setter so a bad size gives the same ArgumentException as the other
        // fields, not the setter's ArgumentOutOfRangeException.
        if (size < 1 || size > TextureDecalSO::MaxTextureSize)
            throw Engine::ArgumentException("'_defaultTextureSize' must be 1 to 8192.");
        decal.SetDefaultTextureSize(static_cast<int>(size));
    }
    if (auto it = json.find("_format"); it != json.end()) {
        if (!it->is_string()) throw Engine::ArgumentException("'_format' must be the name of a format.");
        const std::string name = it->get<std::string>();
        bool found = false;
        for (const auto& [formatName, format] : FormatNames)
            if (formatName == name) {
                decal.SetFormat(format);
                found = true;
            }
        // Fields are applied in order, so a throw here leaves the material and size already set on
        // `decal`.
        if (!found) throw Engine::ArgumentException("'_format' is no decal texture format: " + name);
    }
}

} // namespace Verrin::TextureDecals
