#pragma once
// The rectangle of a UI element, beside the transform of its object. Its position is the transform's
// local x and y; scale and rotation are the transform's.
//
// Anchors place the rectangle in its parent's rectangle (the RectTransform on the transform's parent):
// anchorMin and anchorMax are points of the parent's rectangle (0..1 on each axis). The rectangle's size
// is the distance between its anchors plus sizeDelta, so equal anchors give a rectangle of exactly
// sizeDelta and stretched anchors grow with the parent. pivot is the point of the rectangle (0..1) that
// the transform's position marks; anchoredPosition is that point relative to the anchor reference (the
// point between the anchors, weighted by the pivot). offsetMin and offsetMax are the lower-left and
// upper-right corners relative to the lower-left and upper-right anchors. A rectangle whose parent has no
// rectangle treats the parent as a point at its origin: the size is sizeDelta, anchoredPosition the local
// position.
//
// A change of size, anchors or pivot keeps the anchored positions of the rectangle and of every
// rectangle below it, so children move and stretch with their anchors at once. Re-parenting keeps the
// world position, as for any transform; the anchored position then counts from the new anchors.
//
// When a change leaves a rectangle of a different size or place in its own space (rect()), every
// enabled IRectDimensionsListener component on that rectangle's object is told, after the whole change
// is done, parents before children. A listener's exception is logged and the others are still told; a
// listener may change rectangles again (its own change tells listeners in turn).
//
// Setters refuse values that are not finite (ArgumentException) and change nothing.
#include <array>

#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class IRectDimensionsListener {
public:
    virtual ~IRectDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform final : public Component {
public:
    RectTransform();
    RectTransform(const RectTransform&) = default;

    Vector2 sizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 pivot() const noexcept { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 anchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1.0f, 1.0f) - _pivot); }
    void SetOffsetMax(Vector2 offset);

    // In the rectangle's own space: the pivot at the origin.
    Rect rect() const;
    // Sets sizeDelta on one axis so that the rectangle is `size` long there with its anchors as they are.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the rectangle to one edge of its parent, `inset` in from it, `size` long across that edge's
    // axis (the other axis keeps its anchors and size).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in order lower-left, upper-left, upper-right, lower-right: in the transform's local space,
    // and in world space (through the transform and its parents).
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The rectangle of a scene object, or null when it has none; the parent's rectangle, or null.
    static RectTransform* Of(const Component& component);
    RectTransform* parentRect() const;

private:
    template <class Change>
    void Reshape(Change&& change);
    Vector2 AnchorReference() const;

    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
};

// Screen points and rectangles. A null camera means a screen-space overlay: the screen point is the world
// point (x, y, 0). With a camera, the point's ray through that camera's view meets the rectangle's plane.
struct RectTransformUtility {
    // The point in the rectangle's own space (as rect()); false, and `local` untouched, when the ray
    // runs along the plane or meets it behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    // The ray from the camera's near plane through a screen point (pixels).
    static Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);
    // The screen point of a world point (x and y of the world point for a null camera).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

} // namespace Engine
