#pragma once
// A layout group that lines its children up left to right and wraps them into rows that fit its width.
//
// Rows: a child goes on the current row unless the row already has content and the child's preferred
// width would take it past the available width (the rectangle's width less the horizontal padding);
// a child wider than that takes a row of its own and overflows it. Widths and heights are the
// children's preferred sizes, times their local scale on an axis whose `useChildScale` flag is set.
// Horizontally the group asks for its current width; vertically for the padding, the rows and the
// spacing between rows. Rows are aligned within the rectangle by the child alignment, each row on its
// own; children are aligned to their row's top. Main thread only.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Verrin::UI {

struct RowInfo {
    // Content width without trailing spacing, and the tallest child.
    float Width = 0.0f;
    float Height = 0.0f;
    // First and last child index, inclusive (End -1: no child at all).
    int Start = 0;
    int End = -1;
};

class HorizontalWrapLayoutGroup final : public Engine::LayoutGroup {
public:
    HorizontalWrapLayoutGroup();
    HorizontalWrapLayoutGroup(const HorizontalWrapLayoutGroup&) = default;

    // x: gap between children, y: gap between rows. ArgumentException for values that are not finite.
    Engine::Vector2 spacing() const noexcept { return _spacing; }
    void SetSpacing(Engine::Vector2 spacing);
    bool useChildScaleWidth() const noexcept { return _useChildScaleWidth; }
    void SetUseChildScaleWidth(bool value) noexcept { _useChildScaleWidth = value; }
    bool useChildScaleHeight() const noexcept { return _useChildScaleHeight; }
    void SetUseChildScaleHeight(bool value) noexcept { _useChildScaleHeight = value; }

    // The rows of the latest layout call.
    const std::vector<RowInfo>& rows() const noexcept { return _rows; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    float ChildWidth(const Engine::RectTransform& child) const;
    float ChildHeight(const Engine::RectTransform& child) const;
    // Fills _rows; returns the total height.
    float BuildRows();
    void Place(Engine::RectAxis axis);

    Engine::Vector2 _spacing{0.2f, 0.0f};
    bool _useChildScaleWidth = true;
    bool _useChildScaleHeight = false;
    std::vector<RowInfo> _rows;
};

} // namespace Verrin::UI
