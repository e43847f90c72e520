/*
 * Measures a group's children and then places them, one axis at a time.
 * CalculateLayoutInputHorizontal gathers the children that take part, CalcAlongAxis combines their
 * sizes into totals for the axis, and SetChildrenAlongAxis reads those totals back to share out
 * the group's rectangle. The order matters: placing without measuring first works from the totals
 * and children of an earlier pass. Padding is part of the stored totals, while GetStartOffset
 * takes a length without it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

LayoutGroup::LayoutGroup() = default;

// The gathered children are not copied, as they belong to the other group. The totals are, so the
// copy reports the same sizes until it is measured itself.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : SceneComponent(other), ILayoutElement(other), ILayoutGroup(other), _padding(other._padding),
      _childAlignment(other._childAlignment), _totalMin(other._totalMin), _totalPreferred(other._totalPreferred),
      _totalFlexible(other._totalFlexible) {}

void LayoutGroup::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

// Looks the rectangle up on each call and keeps no pointer, so a missing rectangle ends in an
// exception and not in a stale pointer.
RectTransform& LayoutGroup::rectTransform() const {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) throw NullReferenceException("The layout group on '" + sceneObject().name() + "' has no rectangle.");
    return *rect;
}

void LayoutGroup::SetPadding(RectOffset padding) {
    if (!std::isfinite(padding.left) || !std::isfinite(padding.right) || !std::isfinite(padding.top) ||
        !std::isfinite(padding.bottom))
        throw ArgumentException("A layout's padding must be finite.", "padding");
    _padding = padding;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Starts afresh on each pass, so children that were removed, deactivated or set to be ignored
    // since the last one drop out.
    _rectChildren.clear();
    Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (!child.sceneObject().activeInHierarchy()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr || LayoutUtility::IsIgnored(*rect)) continue;
        _rectChildren.emplace_back(rect);
    }
}

// Refills one buffer shared by all calls on this group, so the contents behind a returned
// reference change with the next call. Copy the vector to keep or reorder it.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
    _liveChildren.clear();
    for (const Handle<RectTransform>& child : _rectChildren)
        if (RectTransform* rect = child.Get()) _liveChildren.push_back(rect);
    return _liveChildren;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, RectAxis axis) {
    const int i = static_cast<int>(axis);
    _totalMin[i] = totalMin;
    _totalPreferred[i] = totalPreferred;
    _totalFlexible[i] = totalFlexible;
}

// The anchor's number is read as a row and a column of a grid three wide. Value 5 gives 5 % 3 = 2,
// so 1.0 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(RectAxis axis) const noexcept {
    const int a = static_cast<int>(_childAlignment);
    return axis == RectAxis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const {
    const bool horizontal = axis == RectAxis::Horizontal;
    const float required = requiredSpaceWithoutPadding + (horizontal ? _padding.horizontal() : _padding.vertical());
    const float available = rectTransform().rect().size()[static_cast<int>(axis)];
    // With 200 available, content of 100, padding of 10 left and 20 right and centre alignment,
    // the surplus is 70 and the start 10 + 35 = 45. Content that is too long makes the surplus
    // negative, so a centred or far alignment starts before the padding edge.
    const float surplus = available - required;
    return (horizontal ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size, float scaleFactor) {
    const int i = static_cast<int>(axis);
    // Both anchors meet in one point, so sizeDelta is the child's exact size and no longer depends
    // on the parent's.
    child.SetAnchorMin(Vector2(0.0f, 1.0f));
    child.SetAnchorMax(Vector2(0.0f, 1.0f));
    Vector2 delta = child.sizeDelta();
    delta[i] = size;
    child.SetSizeDelta(delta);
    Vector2 place = child.anchoredPosition();
    // The anchored position marks the pivot, so the part of the child before the pivot is added.
    // Vertical positions count down while y grows up, hence the signs: position 10, size 40 and
    // pivot 0.25 give -10 - 40 * 0.75 = -40, which puts the top edge at -10.
    place[i] = axis == RectAxis::Horizontal ? position + size * child.pivot()[i] * scaleFactor
                                            : -position - size * (1.0f - child.pivot()[i]) * scaleFactor;
    child.SetAnchoredPosition(place);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position) {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[static_cast<int>(axis)]);
}

void LayoutGroup::LateUpdate() {
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) return;
    RectTransform& root = LayoutRebuilder::LayoutRoot(*own);
    // A nested group does nothing here, because the rebuild started at the root covers it;
    // otherwise each level would lay the same run out again.
    if (&root == own) LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) throw ArgumentException("A layout's spacing must be finite.", "spacing");
    _spacing = spacing;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, RectAxis axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child.sizeDelta()[static_cast<int>(axis)];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This applies to uncontrolled children too: their cell then takes a share of the surplus,
    // while the child keeps its own size inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(RectAxis axis, bool isVertical) {
    const bool horizontal = axis == RectAxis::Horizontal;
    const float combinedPadding = horizontal ? padding().horizontal() : padding().vertical();
    const bool controlSize = horizontal ? _controlWidth : _controlHeight;
    const bool useScale = horizontal ? _scaleWidth : _scaleHeight;
    const bool forceExpand = horizontal ? _expandWidth : _expandHeight;
    // True when the axis runs across the line of children: a vertical group measuring widths, or a
    // horizontal one measuring heights.
    const bool alongOtherAxis = isVertical == horizontal;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    const std::vector<RectTransform*> children = rectChildren();
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = horizontal ? child->transform().localScale().x : child->transform().localScale().y;
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            // Across the line the children overlap in extent, so the largest one decides and
            // nothing is summed.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after each child, one too many. Minimums 20, 30 and 50 with spacing 5
    // and padding 10 reach 125 and end at 120. Without children only the padding remains.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred at or above min, so the divisor of the interpolation in SetChildrenAlongAxis
    // is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectAxis axis, bool isVertical) {
    const bool horizontal = axis == RectAxis::Horizontal;
    const int i = static_cast<int>(axis);
    const float size = rectTransform().rect().size()[i];
    const bool controlSize = horizontal ? _controlWidth : _controlHeight;
    const bool useScale = horizontal ? _scaleWidth : _scaleHeight;
    const bool forceExpand = horizontal ? _expandWidth : _expandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical == horizontal;
    const float axisPadding = horizontal ? padding().horizontal() : padding().vertical();
    // A copy, since the reversal below must not touch the group's shared buffer.
    std::vector<RectTransform*> children = rectChildren();
    if (_reverse) std::reverse(children.begin(), children.end());
    auto scaleOf = [&](const RectTransform& child) { return useScale ? child.transform().localScale()[i] : 1.0f; };

    if (alongOtherAxis) {
        const float innerSize = size - axisPadding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = scaleOf(*child);
            // A flexible child may fill the inner size, another stops at its preferred size. With
            // size 200, padding 20, min 40 and preferred 120 that gives 180 or 120. The inner max
            // keeps the upper bound from falling below min, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                const float inCell = (required - child->sizeDelta()[i]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell, child->sizeDelta()[i], scale);
            }
        }
        return;
    }

    float position = horizontal ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible to absorb the surplus, the whole block is aligned instead. Padding
        // is subtracted because the total contains it and GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0.0f) position = GetStartOffset(axis, GetTotalPreferredSize(axis) - axisPadding);
        else if (GetTotalFlexibleSize(axis) > 0.0f) flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Tells how far children grow from min towards preferred. Totals of 100 and 200 in a size of
    // 150 give 0.5, so a child with min 20 and preferred 60 becomes 40. Equal totals skip the
    // division by zero.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = scaleOf(*child);
        float childSize = min + (preferred - min) * minMaxLerp;
        // The multiplier is nonzero only when the size exceeds the preferred total: a surplus of
        // 100 over a total flexible of 4 adds 25 per unit.
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize, scale);
        } else {
            const float inCell = (childSize - child->sizeDelta()[i]) * alignment;
            SetChildAlongAxis(*child, axis, position + inCell, child->sizeDelta()[i], scale);
        }
        // Advances by the cell and not by the child's own size, so uncontrolled children do not
        // shift the cells after them.
        position += childSize * scale + _spacing;
    }
}

} // namespace Engine
