#pragma once
// How a document reaches the screen: drawn over the screen, or into the world (onto a panel surface).
// The panel's size is the reference resolution. Screen positions (x right, y up from the bottom left,
// in screen pixels) reach the panel through the screen-to-panel mapping: by default a scale from the
// screen size to the reference resolution with y turned downwards; a replacement mapping (a world
// panel pointed at by rays) returns the panel position for any screen position, or a non-finite
// one for "not on the panel".
#include "engine/base/Delegate.h"
#include "engine/math/Vector2.h"

namespace Engine::UIElements {

enum class PanelRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

class PanelSettings {
public:
    using ScreenToPanel = Delegate<Vector2(Vector2)>;

    PanelRenderMode renderMode() const noexcept { return _renderMode; }
    void SetRenderMode(PanelRenderMode mode) noexcept { _renderMode = mode; }
    Vector2 referenceResolution() const noexcept { return _reference; }
    // Non-positive sizes are refused (ArgumentOutOfRangeException).
    void SetReferenceResolution(Vector2 size);
    Vector2 screenSize() const noexcept { return _screen; }
    void SetScreenSize(Vector2 size);

    // Replaces the mapping; a null delegate restores the default one.
    void SetScreenToPanelSpace(ScreenToPanel mapping) { _mapping = std::move(mapping); }
    bool hasCustomMapping() const noexcept { return static_cast<bool>(_mapping); }
    // Without a custom mapping a world-space panel has no screen position: the result is NaN.
    Vector2 ScreenToPanelPosition(Vector2 screen) const;

private:
    PanelRenderMode _renderMode = PanelRenderMode::ScreenSpaceOverlay;
    Vector2 _reference{1920.0f, 1080.0f};
    Vector2 _screen{1920.0f, 1080.0f};
    ScreenToPanel _mapping;
};

} // namespace Engine::UIElements
