#pragma once
// The base of a layout group: a scene component that places the rectangles of its object's children and
// reports its own sizes to the group above it. A group derived from it (a custom one as well as the
// horizontal and vertical ones) overrides the input calculations, which end with SetLayoutInputForAxis,
// and SetLayoutHorizontal / SetLayoutVertical, which place children with SetChildAlongAxis.
//
// rectChildren are the active children with a rectangle that no ILayoutIgnorer leaves out, in sibling
// order, gathered by CalculateLayoutInputHorizontal of this base (derived groups call it first). A
// placed child's anchors go to its parent's top-left corner; positions along an axis count from the
// rectangle's left or top edge inwards. childAlignment places content that does not fill the rectangle.
//
// Laid out once per frame in the late update, from the top of the run of nested groups, and at once by
// LayoutRebuilder::ForceRebuildLayoutImmediate. Setters refuse values that are not finite
// (ArgumentException) and change nothing. A group always has a rectangle: one is added when it is made.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/ui/Layout.h"

namespace Engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const noexcept { return left + right; }
    float vertical() const noexcept { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public SceneComponent, public ILayoutElement, public ILayoutGroup {
public:
    // A copy gathers its own children.
    LayoutGroup(const LayoutGroup& other);

    RectOffset padding() const noexcept { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const noexcept { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) noexcept { _childAlignment = alignment; }

    // ILayoutElement: the sizes set by the latest input calculation; priority 0.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }
    int layoutPriority() const override { return 0; }

    RectTransform& rectTransform() const;
    // The children gathered by the latest input calculation that are still alive.
    const std::vector<RectTransform*>& rectChildren() const;

    void LateUpdate() override;

protected:
    LayoutGroup();
    void OnComponentCreated() override;

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, RectAxis axis);
    // 0 for left or top, 0.5 centre or middle, 1 right or bottom, from childAlignment.
    float GetAlignmentOnAxis(RectAxis axis) const noexcept;
    // Where content `requiredSpaceWithoutPadding` long starts on the axis, aligned within the rectangle.
    float GetStartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const;
    float GetTotalMinSize(RectAxis axis) const noexcept { return _totalMin[static_cast<int>(axis)]; }
    float GetTotalPreferredSize(RectAxis axis) const noexcept { return _totalPreferred[static_cast<int>(axis)]; }
    float GetTotalFlexibleSize(RectAxis axis) const noexcept { return _totalFlexible[static_cast<int>(axis)]; }
    // Puts the child `position` in from the top-left on the axis, `size` long (scaled by `scaleFactor`
    // in the placement only); without a size the child keeps its own.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position);

    void SetPaddingUnchecked(RectOffset padding) noexcept { _padding = padding; }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<Handle<RectTransform>> _rectChildren;
    mutable std::vector<RectTransform*> _liveChildren; // frame-local: refilled by every rectChildren()
    Vector2 _totalMin{0.0f, 0.0f};
    Vector2 _totalPreferred{0.0f, 0.0f};
    Vector2 _totalFlexible{0.0f, 0.0f};
};

// Lines children up along one axis with spacing; the base of the horizontal and vertical groups.
// A child's size on an axis it controls is its layout size (min, preferred, then flexible share of what
// is left); on an axis it does not control the child keeps its own and is aligned in its cell.
// childForceExpand makes every child at least 1 flexible. reverseArrangement lays the last child first.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing);
    bool childControlWidth() const noexcept { return _controlWidth; }
    void SetChildControlWidth(bool value) noexcept { _controlWidth = value; }
    bool childControlHeight() const noexcept { return _controlHeight; }
    void SetChildControlHeight(bool value) noexcept { _controlHeight = value; }
    bool childForceExpandWidth() const noexcept { return _expandWidth; }
    void SetChildForceExpandWidth(bool value) noexcept { _expandWidth = value; }
    bool childForceExpandHeight() const noexcept { return _expandHeight; }
    void SetChildForceExpandHeight(bool value) noexcept { _expandHeight = value; }
    bool childScaleWidth() const noexcept { return _scaleWidth; }
    void SetChildScaleWidth(bool value) noexcept { _scaleWidth = value; }
    bool childScaleHeight() const noexcept { return _scaleHeight; }
    void SetChildScaleHeight(bool value) noexcept { _scaleHeight = value; }
    bool reverseArrangement() const noexcept { return _reverse; }
    void SetReverseArrangement(bool value) noexcept { _reverse = value; }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(RectAxis axis, bool isVertical);
    void SetChildrenAlongAxis(RectAxis axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, RectAxis axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = true;
    bool _expandHeight = true;
    bool _scaleWidth = false;
    bool _scaleHeight = false;
    bool _reverse = false;
};

} // namespace Engine
