#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

VerticalLayoutGroup::VerticalLayoutGroup() {
    static const bool registered = (ComponentTypes::Register<VerticalLayoutGroup>(), true);
    (void)registered;
}

void VerticalLayoutGroup::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) throw ArgumentException("A layout's spacing must be finite.", "spacing");
    _spacing = spacing;
}

void VerticalLayoutGroup::SetPadding(RectOffset padding) {
    if (!std::isfinite(padding.left) || !std::isfinite(padding.right) || !std::isfinite(padding.top) ||
        !std::isfinite(padding.bottom))
        throw ArgumentException("A layout's padding must be finite.", "padding");
    _padding = padding;
}

void VerticalLayoutGroup::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

void VerticalLayoutGroup::SetLayoutVertical() {
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) return;
    std::vector<RectTransform*> children;
    Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (!child.sceneObject().activeSelf()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        LayoutElement* element = child.GetComponent<LayoutElement>();
        if (element != nullptr && element->isActiveAndEnabled() && element->ignoreLayout()) continue;
        children.push_back(rect);
    }
    if (_reverse) std::reverse(children.begin(), children.end());

    const Rect area = own->rect();
    const float centreX = area.x() + _padding.left + (area.width() - _padding.left - _padding.right) * 0.5f;
    float top = area.y() + area.height() - _padding.top;
    float used = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* rect = children[i];
        LayoutElement* element = rect->GetComponent<LayoutElement>();
        float height = rect->sizeDelta().y;
        if (element != nullptr && element->isActiveAndEnabled() && element->preferredHeight() >= 0.0f)
            height = element->preferredHeight();
        if (_controlHeight) rect->SetSizeDelta(Vector2(rect->sizeDelta().x, height));
        const Vector2 pivot = rect->pivot();
        const float width = rect->sizeDelta().x;
        rect->SetAnchoredPosition(Vector2(centreX + (pivot.x - 0.5f) * width, top - (1.0f - pivot.y) * height));
        const float step = height + (i + 1 < children.size() ? _spacing : 0.0f);
        top -= step;
        used += step;
    }
    _preferredHeight = _padding.top + used + _padding.bottom;
}

} // namespace Engine
