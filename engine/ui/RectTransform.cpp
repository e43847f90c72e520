#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
void CheckFinite(Vector2 v, const char* name) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        throw ArgumentException(std::string("A rectangle's ") + name + " must be finite.", name);
}
} // namespace

RectTransform::RectTransform() {
    static const bool registered = (ComponentTypes::Register<RectTransform>(), true);
    (void)registered;
}

void RectTransform::SetSizeDelta(Vector2 size) {
    CheckFinite(size, "sizeDelta");
    _sizeDelta = size;
}

void RectTransform::SetPivot(Vector2 pivot) {
    CheckFinite(pivot, "pivot");
    _pivot = pivot;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    return Vector2(p.x, p.y);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    CheckFinite(position, "anchoredPosition");
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition(Vector3(position.x, position.y, p.z));
}

Rect RectTransform::rect() const noexcept {
    return Rect(-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y);
}

RectTransform* RectTransform::Of(const Component& component) { return component.GetComponent<RectTransform>(); }

} // namespace Engine
