#pragma once
// Stacks the rectangles of its object's active children from the top of its own rectangle downwards, in
// sibling order (or the reverse), centred across. A child's height is its LayoutElement's preferred
// height when set, else its rectangle's own height; with childControlHeight the child's rectangle takes
// that height. The group lays out once per frame after the late callbacks' scripts run (LateUpdate), and
// at once on SetLayoutVertical, so a test reads the layout of the values it has just set.
//
// Children without a rectangle, inactive ones and those whose LayoutElement ignores layout are skipped.
#include "engine/scene/SceneComponent.h"

namespace Engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class VerticalLayoutGroup final : public SceneComponent {
public:
    VerticalLayoutGroup();
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

    // Setters refuse values that are not finite (ArgumentException).
    float spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing);
    RectOffset padding() const noexcept { return _padding; }
    void SetPadding(RectOffset padding);
    // The last child at the top.
    bool reverseArrangement() const noexcept { return _reverse; }
    void SetReverseArrangement(bool value) noexcept { _reverse = value; }
    bool childControlHeight() const noexcept { return _controlHeight; }
    void SetChildControlHeight(bool value) noexcept { _controlHeight = value; }

    // The height the children take, with padding and spacing, as of the latest layout.
    float preferredHeight() const noexcept { return _preferredHeight; }

    // Lays the children out now.
    void SetLayoutVertical();

    void LateUpdate() override { SetLayoutVertical(); }

protected:
    void OnComponentCreated() override;

private:
    float _spacing = 0.0f;
    RectOffset _padding;
    bool _reverse = false;
    bool _controlHeight = true;
    float _preferredHeight = 0.0f;
};

} // namespace Engine
