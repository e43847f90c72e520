/*
 * Measures and places a tree of rectangles. For one axis, CalculateInput climbs from the leaves so
 * that parents can sum up their children, then SetLayout descends so that children are placed
 * inside sizes already decided. LayoutUtility reads the resulting requests from an object's
 * enabled elements, and LayoutRoot finds the object from which a frame's rebuild should start.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

bool Enabled(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

template <class T>
void EnabledOn(const Component& on, std::vector<T*>& out) {
    out.clear();
    std::vector<T*> all;
    on.GetComponents(all);
    // The layout interfaces do not derive from Component, so the cast reaches the component behind
    // each one; an item that is not a Component is left out.
    for (T* item : all)
        if (const auto* component = dynamic_cast<const Component*>(item); component != nullptr && Enabled(*component))
            out.push_back(item);
}

// The value of the highest-priority element with an opinion (a value of 0 or more); 0 when none.
template <class Read>
float Property(const RectTransform& rect, Read read) {
    std::vector<ILayoutElement*> elements;
    EnabledOn(rect, elements);
    float value = 0.0f;
    int priority = 0;
    bool found = false;
    for (ILayoutElement* element : elements) {
        const float v = read(*element);
        if (v < 0.0f) continue;
        const int p = element->layoutPriority();
        // The first opinion is taken whatever its priority, even a negative one. With 50 at
        // priority 0, then 30 and 40 at priority 1, the value goes 50, 30, 40: a higher priority
        // replaces it even with less, and equals keep the larger.
        if (!found || p > priority) {
            value = v;
            priority = p;
            found = true;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

// Appends to `out` without clearing it. Children that ignore layout are included, so their own
// subtrees are still measured and placed.
void ActiveChildren(RectTransform& rect, std::vector<RectTransform*>& out) {
    Transform& t = rect.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (!child.sceneObject().activeInHierarchy()) continue;
        if (RectTransform* r = child.GetComponent<RectTransform>()) out.push_back(r);
    }
}

void CalculateInput(RectTransform& rect, RectAxis axis) {
    std::vector<RectTransform*> children;
    ActiveChildren(rect, children);
    for (RectTransform* child : children) CalculateInput(*child, axis);
    std::vector<ILayoutElement*> elements;
    EnabledOn(rect, elements);
    for (ILayoutElement* e : elements) {
        if (axis == RectAxis::Horizontal) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

void SetLayout(RectTransform& rect, RectAxis axis) {
    std::vector<ILayoutController*> controllers;
    EnabledOn(rect, controllers);
    // Self-controllers go first so that a group on the same object divides the size they have just
    // set; the stable partition keeps component order within each kind.
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
    for (ILayoutController* c : controllers) {
        if (axis == RectAxis::Horizontal) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    }
    // Descends only after this object's controllers have run, since they may resize the children
    // that the next level works from.
    std::vector<RectTransform*> children;
    ActiveChildren(rect, children);
    for (RectTransform* child : children) SetLayout(*child, axis);
}

bool HasEnabledGroup(const RectTransform& rect) {
    std::vector<ILayoutGroup*> groups;
    EnabledOn(rect, groups);
    return !groups.empty();
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                                        : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    const float preferred = axis == RectAxis::Horizontal
                                ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // A minimum of 80 with a preferred size of 50 gives 80; with no preferred opinion the minimum
    // stands alone.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                                        : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    std::vector<ILayoutIgnorer*> ignorers;
    EnabledOn(rect, ignorers);
    return std::any_of(ignorers.begin(), ignorers.end(), [](const ILayoutIgnorer* i) { return i->ignoreLayout(); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // The horizontal axis is finished, placement included, before vertical input is calculated, so
    // a height may depend on the width just set.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        CalculateInput(root, axis);
        SetLayout(root, axis);
    }
}

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    while (RectTransform* parent = root->parentRect()) {
        // Stops at the first parent that is inactive or has no enabled group; a group further up,
        // beyond that gap, is not considered.
        if (!parent->sceneObject().activeInHierarchy() || !HasEnabledGroup(*parent)) break;
        root = parent;
    }
    return *root;
}

} // namespace Engine
