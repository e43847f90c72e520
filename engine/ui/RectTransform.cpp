/*
 * Derives rectangles from anchors, pivot and sizeDelta, and maps screen points onto them. The
 * anchored position is not stored: it is the transform's local position less the anchor reference,
 * which itself depends on the parent's rectangle. Setters that change the shape therefore go
 * through Reshape, which records the positions below, applies the change, restores them and then
 * tells listeners. SetAnchoredPosition only moves the transform and tells nobody itself. The
 * screen functions build on one another, from a ray to a world point, a local point and a
 * containment test.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
void CheckFinite(Vector2 v, const char* name) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        throw ArgumentException(std::string("A rectangle's ") + name + " must be finite.", name);
}

// A rectangle's state before a change: the position to restore and the area to compare with
// afterwards.
struct RectPlace {
    RectTransform* rect;
    Vector2 anchoredPosition;
    Rect area;
};

// Every rectangle at and below `root`, with its anchored position and area, parents first.
void CollectPlaces(RectTransform& root, std::vector<RectPlace>& out) {
    out.push_back(RectPlace{&root, root.anchoredPosition(), root.rect()});
    // The walk stops at a child without a rectangle. Rectangles further down that branch look only
    // at their direct parent, so this change cannot affect them.
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (RectTransform* child = t.GetChild(i).GetComponent<RectTransform>()) CollectPlaces(*child, out);
}

// Works through handles because a listener may destroy rectangles or components that are still
// waiting for their turn; each one is resolved again just before use.
void TellListeners(const std::vector<Handle<RectTransform>>& changed) {
    std::vector<IRectDimensionsListener*> found;
    std::vector<Handle<Component>> listeners;
    for (const Handle<RectTransform>& handle : changed) {
        RectTransform* rect = handle.Get();
        if (rect == nullptr) continue;
        rect->GetComponents(found);
        // The component handles of this object are all taken before the first listener runs, so
        // the list being walked does not hang on what a listener does to the object.
        listeners.clear();
        for (IRectDimensionsListener* l : found)
            if (auto* c = dynamic_cast<Component*>(l)) listeners.emplace_back(c);
        for (const Handle<Component>& h : listeners) {
            Component* c = h.Get();
            if (c == nullptr) continue;
            // Only a Behaviour can be disabled; a listener that is a plain component is told
            // regardless.
            if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->isActiveAndEnabled()) continue;
            const BusyScope busy(c);
            try {
                dynamic_cast<IRectDimensionsListener*>(c)->OnRectTransformDimensionsChange();
            } catch (const std::exception& e) {
                Log::Exception(e, c);
            }
        }
    }
}
} // namespace

RectTransform::RectTransform() {
    static const bool registered = (ComponentTypes::Register<RectTransform>(), true);
    (void)registered;
}

template <class Change>
void RectTransform::Reshape(Change&& change) {
    // The snapshot has to come before the change, because anchoredPosition is computed from the
    // very fields that change. Take a child anchored to the right edge at -10 in a parent 100 wide
    // with a centred pivot: its local x is 50 - 10 = 40. When the parent becomes 200 wide,
    // restoring -10 moves it to 100 - 10 = 90.
    std::vector<RectPlace> places;
    CollectPlaces(*this, places);
    change();
    for (const RectPlace& p : places) p.rect->SetAnchoredPosition(p.anchoredPosition);
    std::vector<Handle<RectTransform>> changed;
    // rect() is relative to the pivot, so a child that was merely moved does not count as changed,
    // while a new pivot does count even at the same size.
    for (const RectPlace& p : places)
        if (!(p.rect->rect() == p.area)) changed.emplace_back(p.rect);
    if (!changed.empty()) TellListeners(changed);
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return Vector2(0.0f, 0.0f);
    const Rect area = parent->rect();
    // Weighting by the pivot picks one point between the anchors. In a parent 200 wide with a
    // centred pivot, anchors 0 and 1 and a pivot of 0.25 give -100 + 200 * 0.25 = -50 in the
    // parent's space.
    const Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return area.position() + area.size() * anchor;
}

void RectTransform::SetSizeDelta(Vector2 size) {
    CheckFinite(size, "sizeDelta");
    // An equal value ends here, so it costs no walk over the children and tells no listener.
    if (size == _sizeDelta) return;
    Reshape([&] { _sizeDelta = size; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    CheckFinite(pivot, "pivot");
    if (pivot == _pivot) return;
    Reshape([&] { _pivot = pivot; });
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    CheckFinite(anchor, "anchorMin");
    if (anchor == _anchorMin) return;
    Reshape([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    CheckFinite(anchor, "anchorMax");
    if (anchor == _anchorMax) return;
    Reshape([&] { _anchorMax = anchor; });
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    CheckFinite(position, "anchoredPosition");
    const Vector3 p = transform().localPosition();
    const Vector2 local = AnchorReference() + position;
    if (local.x == p.x && local.y == p.y) return;
    // Depth is kept, as anchors place the rectangle in x and y only.
    transform().SetLocalPosition(Vector3(local.x, local.y, p.z));
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    CheckFinite(offset, "offsetMin");
    const Vector2 move = offset - offsetMin();
    // The new position is worked out before the resize and set after it, since SetSizeDelta
    // restores the old one. It keeps the upper-right corner still: with size 100, a centred pivot
    // and position 0, moving offsetMin from -50 to -30 gives position 10 and size 80, so offsetMax
    // stays 50.
    const Vector2 position = anchoredPosition() + move * (Vector2(1.0f, 1.0f) - _pivot);
    SetSizeDelta(_sizeDelta - move);
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    CheckFinite(offset, "offsetMax");
    const Vector2 move = offset - offsetMax();
    // The mirror case, weighted by the pivot itself so that the lower-left corner stays: moving
    // offsetMax from 50 to 70 gives position 10 and size 120, with offsetMin still -50.
    const Vector2 position = anchoredPosition() + move * _pivot;
    SetSizeDelta(_sizeDelta + move);
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    Vector2 size = _sizeDelta;
    // Recurses up through the parents on each call, with nothing cached. In a parent 400 wide,
    // anchors 0.25 and 0.75 with a sizeDelta of -20 give 200 - 20 = 180; a negative sizeDelta is
    // thus normal for stretched anchors.
    if (const RectTransform* parent = parentRect()) size = size + parent->rect().size() * (_anchorMax - _anchorMin);
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    if (!std::isfinite(size)) throw ArgumentException("A rectangle's size must be finite.", "size");
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent == nullptr ? 0.0f : parent->rect().size()[i];
    Vector2 delta = _sizeDelta;
    // Solves the size formula of rect() for sizeDelta: 250 wanted in a parent 300 wide with
    // anchors 0 and 1 needs -50. Without a parent rectangle the delta is the size itself.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    if (!std::isfinite(inset) || !std::isfinite(size))
        throw ArgumentException("A rectangle's inset and size must be finite.", "inset");
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromFar = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromFar ? 1.0f : 0.0f;
    Vector2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta;
    min[axis] = anchor;
    max[axis] = anchor;
    delta[axis] = size;
    // Read before the anchors change, so the other axis gets its own position back at the end.
    Vector2 position = anchoredPosition();
    SetAnchorMin(min);
    SetAnchorMax(max);
    SetSizeDelta(delta);
    // The far edges count inwards, hence negative. Right with inset 10, size 50 and a centred
    // pivot gives -10 - 25 = -35, so the right edge lies at -10 from the parent's.
    position[axis] = fromFar ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    SetAnchoredPosition(position);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = transform().TransformPoint(c);
    return corners;
}

RectTransform* RectTransform::Of(const Component& component) { return component.GetComponent<RectTransform>(); }

namespace {
// A null camera looks along +z from in front of the rectangle at depth `depth`.
Ray ScreenRay(const Camera* camera, Vector2 screenPoint, float depth) {
    // Starting one unit in front of the pivot's depth lets the ray meet an unrotated rectangle at
    // distance 1.
    if (camera == nullptr) return Ray(Vector3(screenPoint.x, screenPoint.y, depth - 1.0f), Vector3::forward());
    return RectTransformUtility::ScreenPointToRay(*camera, screenPoint);
}
} // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
    const Rect pixels(camera.rect().x() * static_cast<float>(Screen::width()), camera.rect().y() * static_cast<float>(Screen::height()),
                      static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    // Turns pixels into a 0..1 share of the camera's own area. With the area starting at 400 and
    // 400 wide, screen x 600 gives 0.5. An empty area yields 0 and no division by zero.
    const float vx = pixels.width() > 0.0f ? (screenPoint.x - pixels.x()) / pixels.width() : 0.0f;
    const float vy = pixels.height() > 0.0f ? (screenPoint.y - pixels.y()) / pixels.height() : 0.0f;
    // Two points at different depths give the direction, so the same code serves perspective and
    // orthographic cameras.
    const Vector3 nearPoint = camera.ViewportToWorldPoint(Vector3(vx, vy, camera.nearClipPlane()));
    const Vector3 farPoint = camera.ViewportToWorldPoint(Vector3(vx, vy, camera.nearClipPlane() + 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    CheckFinite(screenPoint, "screen point");
    const Transform& t = rect.transform();
    // The plane passes through the pivot and turns with the rectangle. It has no bounds, so a hit
    // may lie far outside the rectangle.
    const Plane plane(t.rotation() * Vector3::back(), t.position());
    const Ray ray = ScreenRay(camera, screenPoint, t.position().z);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter) || enter < 0.0f) return false;
    world = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // Going back through the transform undoes rotation and scale, which makes the point comparable
    // with rect().
    local = Vector2(rect.transform().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return Vector2(world);
    const Vector3 ndc = (camera->projectionMatrix() * camera->worldToCameraMatrix()).MultiplyPoint(world);
    const float x = camera->rect().x() * static_cast<float>(Screen::width());
    const float y = camera->rect().y() * static_cast<float>(Screen::height());
    // Maps -1..1 to pixels within the camera's area: 0.5 on a width of 800 lands 600 from its left
    // edge.
    return Vector2(x + (ndc.x * 0.5f + 0.5f) * static_cast<float>(camera->pixelWidth()),
                   y + (ndc.y * 0.5f + 0.5f) * static_cast<float>(camera->pixelHeight()));
}

} // namespace Engine
