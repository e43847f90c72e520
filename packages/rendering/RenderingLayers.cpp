/*
 * Tests and edits rendering-layer bits by reading the renderer's mask, combining it with the given
 * layers and writing the whole mask back, so bits outside the given layers keep their value.
 */
#include "packages/rendering/RenderingLayers.h"

#include "engine/render/Renderer.h"

namespace Verrin::Rendering {

bool RenderingLayersExtensions::HasRenderingLayer(const Engine::Renderer& renderer, RenderingLayers layers) noexcept {
    const auto bits = static_cast<uint32_t>(layers);
    // Comparing with bits, not with zero, demands all of them: mask 5 has layers 4 but not 12 (4 |
    // 8).
    return (renderer.renderingLayerMask() & bits) == bits;
}

void RenderingLayersExtensions::AddRenderingLayer(Engine::Renderer& renderer, RenderingLayers layers) noexcept {
    renderer.SetRenderingLayerMask(renderer.renderingLayerMask() | static_cast<uint32_t>(layers));
}

void RenderingLayersExtensions::RemoveRenderingLayer(Engine::Renderer& renderer, RenderingLayers layers) noexcept {
    renderer.SetRenderingLayerMask(renderer.renderingLayerMask() & ~static_cast<uint32_t>(layers));
}

void RenderingLayersExtensions::SetRenderingLayer(Engine::Renderer& renderer, RenderingLayers layers, bool set) noexcept {
    if (set)
        AddRenderingLayer(renderer, layers);
    else
        RemoveRenderingLayer(renderer, layers);
}

} // namespace Verrin::Rendering
