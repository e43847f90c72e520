#pragma once
// Bits of a renderer's rendering-layer mask that game code sets and filters on: the culling systems mark
// what they hid, highlighting skips DontHighlight. Main thread only (the mask is renderer state).
#include <cstdint>

namespace Engine {
class Renderer;
}

namespace Verrin::Rendering {

enum class RenderingLayers : uint32_t {
    None = 0,
    Default = 1,
    AlwaysSortToBackground = 2,
    DungeonCulledFlag = 4,
    OcclusionCulledFlag = 8,
    WasDisabledFlag = 16,
    DontHighlight = 32,
};

constexpr RenderingLayers operator|(RenderingLayers a, RenderingLayers b) noexcept {
    return static_cast<RenderingLayers>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RenderingLayers operator&(RenderingLayers a, RenderingLayers b) noexcept {
    return static_cast<RenderingLayers>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RenderingLayers operator~(RenderingLayers a) noexcept { return static_cast<RenderingLayers>(~static_cast<uint32_t>(a)); }

struct RenderingLayersExtensions {
    // True when `layers` is None or every one of its bits is set in the renderer's mask.
    static bool HasRenderingLayer(const Engine::Renderer& renderer, RenderingLayers layers) noexcept;
    static void AddRenderingLayer(Engine::Renderer& renderer, RenderingLayers layers) noexcept;
    static void RemoveRenderingLayer(Engine::Renderer& renderer, RenderingLayers layers) noexcept;
    // Adds when `set`, else removes.
    static void SetRenderingLayer(Engine::Renderer& renderer, RenderingLayers layers, bool set) noexcept;
};

} // namespace Verrin::Rendering
