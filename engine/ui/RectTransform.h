#pragma once
// The rectangle of a UI element, beside the transform of its object. The rectangle's size is sizeDelta
// (anchors are not modelled: every rectangle is sized on its own, never stretched by its parent); pivot
// is the point of the rectangle (0..1 on each axis) that sits at the transform's local position, and
// anchoredPosition is that position's x and y. Scale and rotation are the transform's.
//
// Setters refuse values that are not finite (ArgumentException) and change nothing.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform final : public Component {
public:
    RectTransform();
    RectTransform(const RectTransform&) = default;

    Vector2 sizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 pivot() const noexcept { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // In the rectangle's own space: the pivot at the origin.
    Rect rect() const noexcept;

    // The rectangle of a scene object, or null when it has none.
    static RectTransform* Of(const Component& component);

private:
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
};

} // namespace Engine
