/*
 * A table lookup: the blend mode's number picks a row of settings, and each column of that row is
 * written to the material. Since no setting is skipped, whatever the previous mode left in them is
 * overwritten.
 */
#include "packages/effects/looks/StandardShaderUtil.h"

#include <iterator>

#include "engine/render/Material.h"

namespace Verrin::Effects {

namespace {

// Blend factors as the shader reads them.
constexpr int32_t kOne = 1, kZero = 0, kSrcAlpha = 5, kOneMinusSrcAlpha = 10;

struct BlendSettings {
    const char* renderType;
    int32_t srcBlend, dstBlend, zWrite;
    bool alphaTest, alphaBlend, alphaPremultiply;
    int renderQueue; // -1: the shader's own
};

// Indexed by the numeric value of StandardBlendMode, so the rows must stay in the enum's order; a
// new mode needs its row at the matching position.
constexpr BlendSettings kModes[] = {
    {"", kOne, kZero, 1, false, false, false, -1},
    {"TransparentCutout", kOne, kZero, 1, true, false, false, 2450},
    {"Transparent", kSrcAlpha, kOneMinusSrcAlpha, 0, false, true, false, 3000},
    {"Transparent", kOne, kOneMinusSrcAlpha, 0, false, false, true, 3000},
};

void SetKeyword(Engine::Material& material, const char* keyword, bool on) {
    if (on) material.EnableKeyword(keyword);
    else material.DisableKeyword(keyword);
}

} // namespace

void StandardShaderUtil::SetStandardShaderBlendMode(Engine::Material& material, StandardBlendMode blendMode) {
    const auto index = static_cast<int32_t>(blendMode);
    // The bounds come from the table's size, so 7 or -1 returns before the first write.
    if (index < 0 || index >= static_cast<int32_t>(std::size(kModes))) return;
    const BlendSettings& mode = kModes[index];
    material.SetOverrideTag("RenderType", mode.renderType);
    material.SetInt("_SrcBlend", mode.srcBlend);
    material.SetInt("_DstBlend", mode.dstBlend);
    material.SetInt("_ZWrite", mode.zWrite);
    SetKeyword(material, "_ALPHATEST_ON", mode.alphaTest);
    SetKeyword(material, "_ALPHABLEND_ON", mode.alphaBlend);
    SetKeyword(material, "_ALPHAPREMULTIPLY_ON", mode.alphaPremultiply);
    material.SetRenderQueue(mode.renderQueue);
}

} // namespace Verrin::Effects
