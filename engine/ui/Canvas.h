#pragma once
// The root of a canvas UI, and the scaler that sets its scale factor. Nothing is drawn: a disabled canvas
// only reports itself hidden (isShown), which the game reads in place of drawing.
//
// Render modes: a screen-space overlay canvas covers the screen (pixelRect 0, 0, screen width and
// height); its rectangle is driven, before the late-update scripts, to the screen size divided by the
// scale factor, with that scale and its pivot point at the screen's centre. A screen-space camera canvas
// covers its camera's pixel rectangle (the screen without a camera) and its rectangle is sized the same
// way, its pose left to the caller. A world-space canvas is a rectangle like any other: its pose, size and
// scale are its own, and pixelRect is its rectangle's size times the scale factor.
//
// ArgumentOutOfRangeException for a scale factor, reference resolution or match that is not finite or out
// of range; nothing changes then.
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public SceneComponent {
public:
    // Before layout groups and the game's late updates, after the scaler.
    static constexpr int ExecutionOrder = -30000;

    Canvas();
    Canvas(const Canvas&) = default;

    RenderMode renderMode() const noexcept { return _mode; }
    void SetRenderMode(RenderMode mode) noexcept { _mode = mode; }
    Handle<Camera> worldCamera() const noexcept { return _camera; }
    void SetWorldCamera(Camera* camera) noexcept { _camera = camera; }
    // Above 0.
    float scaleFactor() const noexcept { return _scaleFactor; }
    void SetScaleFactor(float factor);

    Rect pixelRect() const;
    // Enabled, and every canvas above it enabled and active.
    bool isShown() const;
    bool isRootCanvas() const;
    // The top-most canvas at or above this one.
    Canvas& rootCanvas();

    // Drives a screen-space canvas's rectangle now (the late update does it every frame).
    void UpdateRectangle();
    void LateUpdate() override { UpdateRectangle(); }

protected:
    void OnComponentCreated() override;

private:
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> _camera;
    float _scaleFactor = 1.0f;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Sets the scale factor of the canvas on its object once per frame, before the canvas drives its
// rectangle: a constant factor, or one that scales the reference resolution to the canvas's pixel size,
// matching the width (0), the height (1) or a logarithmic blend between them. World-space canvases are
// left alone.
class CanvasScaler final : public SceneComponent {
public:
    static constexpr int ExecutionOrder = -30001;

    CanvasScaler();
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const noexcept { return _mode; }
    void SetUiScaleMode(ScaleMode mode) noexcept { _mode = mode; }
    // Both components above 0.
    Vector2 referenceResolution() const noexcept { return _reference; }
    void SetReferenceResolution(Vector2 resolution);
    // 0..1.
    float matchWidthOrHeight() const noexcept { return _match; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize; above 0.
    float scaleFactor() const noexcept { return _constant; }
    void SetScaleFactor(float factor);

    // Sets the canvas's factor now (the late update does it every frame).
    void UpdateScale();
    void LateUpdate() override { UpdateScale(); }

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    Vector2 _reference{800.0f, 600.0f};
    float _match = 0.0f;
    float _constant = 1.0f;
};

} // namespace Engine
