/*
 * Works out a canvas's size in pixels, its scale and its place on the screen, and lets a scaler on
 * the same object derive that scale from the screen's size. UpdateScale stores the factor in the
 * canvas, and UpdateRectangle divides the pixel size by it, so a rectangle updated before the
 * scale still shows the old factor. Both leave nested and world-space canvases as they are.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Also false for NaN and infinity, which matters because the accepted values end up as divisors or
// inside a logarithm.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
} // namespace

Canvas::Canvas() {
    // A local static is initialized once, so the type is registered by the first instance and not
    // again.
    static const bool registered = (ComponentTypes::Register<Canvas>(), true);
    (void)registered;
}

void Canvas::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

void Canvas::SetScaleFactor(float factor) {
    if (!Positive(factor)) throw ArgumentOutOfRangeException("scaleFactor", "A canvas's scale factor must be a finite number above 0.");
    _scaleFactor = factor;
}

// Screen modes do not use the scale factor here, so the scaler can measure the screen without its
// own last result feeding back. Without a camera the whole screen stands in; with one, its
// fractions are turned into pixels, so x = 0.5 on a width of 1920 gives 960.
Rect Canvas::pixelRect() const {
    const auto screen = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    switch (_mode) {
    case RenderMode::ScreenSpaceOverlay:
        return screen;
    case RenderMode::ScreenSpaceCamera: {
        const Camera* camera = _camera.Get();
        if (camera == nullptr) return screen;
        return Rect(camera->rect().x() * screen.width(), camera->rect().y() * screen.height(),
                    static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    }
    case RenderMode::WorldSpace:
        break;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    const Vector2 size = rect == nullptr ? Vector2(0.0f, 0.0f) : rect->rect().size() * _scaleFactor;
    return Rect(0.0f, 0.0f, size.x, size.y);
}

// The search starts at the parent, since this canvas would otherwise find itself.
bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

// Climbs to the very top and keeps the last canvas met, so the outermost one wins, or this one if
// there is none above.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (Canvas* above = t->GetComponent<Canvas>()) root = above;
    return *root;
}

// One disabled canvas anywhere above is enough to hide this one.
bool Canvas::isShown() const {
    if (!isActiveAndEnabled()) return false;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (const Canvas* above = t->GetComponent<Canvas>(); above != nullptr && !above->isActiveAndEnabled()) return false;
    return true;
}

void Canvas::UpdateRectangle() {
    if (_mode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const Rect pixels = pixelRect();
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(0.0f, 0.0f));
    // With both anchors on one point the size delta is the whole size. At factor 2, 1920 pixels
    // become 960 units, which the overlay's local scale below brings back to 1920.
    rect->SetSizeDelta(pixels.size() / _scaleFactor);
    if (_mode == RenderMode::ScreenSpaceOverlay) {
        transform().SetLocalScale(Vector3(_scaleFactor, _scaleFactor, _scaleFactor));
        // The position is that of the pivot, so a centred pivot on 1920 x 1080 lands at (960,
        // 540).
        const Vector2 pivotPoint = pixels.position() + pixels.size() * rect->pivot();
        transform().SetPosition(Vector3(pivotPoint.x, pivotPoint.y, 0.0f));
        transform().SetRotation(Quaternion::identity());
    }
}

CanvasScaler::CanvasScaler() {
    static const bool registered = (ComponentTypes::Register<CanvasScaler>(), true);
    (void)registered;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!Positive(resolution.x) || !Positive(resolution.y))
        throw ArgumentOutOfRangeException("referenceResolution", "A reference resolution needs a finite width and height above 0.");
    _reference = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (!std::isfinite(match) || match < 0.0f || match > 1.0f)
        throw ArgumentOutOfRangeException("matchWidthOrHeight", "The width-or-height match must be within 0..1.");
    _match = match;
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!Positive(factor)) throw ArgumentOutOfRangeException("scaleFactor", "A scale factor must be a finite number above 0.");
    _constant = factor;
}

void CanvasScaler::UpdateScale() {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || canvas->renderMode() == RenderMode::WorldSpace || !canvas->isRootCanvas()) return;
    if (_mode == ScaleMode::ConstantPixelSize) {
        canvas->SetScaleFactor(_constant);
        return;
    }
    const Vector2 pixels = canvas->pixelRect().size();
    // An empty screen has no usable logarithm, so the last factor stays.
    if (!Positive(pixels.x) || !Positive(pixels.y)) return;
    const float logWidth = std::log2(pixels.x / _reference.x);
    const float logHeight = std::log2(pixels.y / _reference.y);
    // Blends in logarithms, so twice and half the reference cancel out: ratios 2 and 0.5 at match
    // 0.5 give 1, where a plain average would give 1.25. Match 0 follows the width alone, 1 the
    // height.
    canvas->SetScaleFactor(std::exp2(logWidth + (logHeight - logWidth) * _match));
}

} // namespace Engine
