#pragma once
// One object's highlight: a command buffer named "Highlight" that draws the object's renderers with the
// highlight material, one draw per sub-mesh, attached to the registered cameras after opaque geometry
// while enabled. The colour reaches the shader as "_HighlightColor" in each renderer's property block.
//
// Made and ended by HighlightManager; others keep a Handle<Highlight>, which reads null once it was
// replaced. Switching on or off reaches the cameras registered at that moment whose mask has no bit
// outside the highlight's mask. Renderers that are gone or whose object carries NoHighlighting are not
// drawn; without a highlight material nothing is drawn. Main thread only.
#include <string>

#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "packages/highlighting/HighlightManager.h"

class Highlight final : public Engine::Object {
public:
    using VisionMask = HighlightManager::VisionMask;

    // Records the draws, then switches on in `color`.
    Highlight(HighlightManager::RendererList renderers, Engine::Material* highlightMaterial,
              const HighlightManager::CameraMap& cameras, Engine::Color color, VisionMask visionMask);

    Engine::Color Color() const noexcept { return _color; }
    // Writes the colour into every renderer's property block.
    void SetColor(Engine::Color color);
    bool IsEnabled() const noexcept { return _isEnabled; }
    // The same value does nothing.
    void SetIsEnabled(bool enabled);
    // The colour with only its alpha replaced.
    void UpdateFadeColor(float alpha);
    // Draws `renderers` from now on (every sub-mesh) in the current colour; an enabled highlight is
    // switched off and on so the cameras take the rebuilt buffer.
    void UpdateRenderers(HighlightManager::RendererList renderers);

    VisionMask visionMask() const noexcept { return _visionMask; }
    const HighlightManager::RendererList& renderers() const noexcept { return _renderers; }
    Engine::CommandBuffer* commandBuffer() const { return _commandBuffer.Get(); }

    static constexpr const char* BufferName = "Highlight";
    static constexpr const char* HighlightColorName = "_HighlightColor";

protected:
    // Off the cameras, and the buffer released.
    void OnObjectDestroy() override;

private:
    void RecordDraws();
    // Whether a camera shown `cameraMask` sees this highlight.
    bool ShownTo(VisionMask cameraMask) const noexcept;

    HighlightManager::RendererList _renderers;
    Engine::Handle<Engine::Material> _highlightMaterial;
    const HighlightManager::CameraMap& _cameras;
    Engine::Handle<Engine::CommandBuffer> _commandBuffer;
    VisionMask _visionMask;
    Engine::Color _color;
    bool _isEnabled = false;
};
