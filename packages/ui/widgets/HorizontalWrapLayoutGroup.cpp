/*
 * Breaks a group's children into rows and places them, in the four calls of a layout pass: size
 * inputs, then positions, for each axis. Each of those calls rebuilds the shared row list from the
 * current width and child sizes, so none relies on rows left by an earlier one. The row builder
 * decides the breaks and the total height, and the placing step turns them into offsets from the
 * top-left corner.
 */
#include "packages/ui/widgets/HorizontalWrapLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Verrin::UI {

HorizontalWrapLayoutGroup::HorizontalWrapLayoutGroup() {
    // A function-local static is initialised once, on the first construction; the comma expression
    // turns the registration call into a value for it.
    static const bool registered = (Engine::ComponentTypes::Register<HorizontalWrapLayoutGroup>(), true);
    (void)registered;
}

void HorizontalWrapLayoutGroup::SetSpacing(Engine::Vector2 spacing) {
    if (!std::isfinite(spacing.x) || !std::isfinite(spacing.y))
        throw Engine::ArgumentException("The spacing must be finite.", "spacing");
    _spacing = spacing;
}

// Scale counts here because it changes the room a child takes up; row breaking and placing both
// use this width, so they agree.
float HorizontalWrapLayoutGroup::ChildWidth(const Engine::RectTransform& child) const {
    const float w = Engine::LayoutUtility::GetPreferredSize(child, Engine::RectAxis::Horizontal);
    return _useChildScaleWidth ? w * child.transform().localScale().x : w;
}

float HorizontalWrapLayoutGroup::ChildHeight(const Engine::RectTransform& child) const {
    const float h = Engine::LayoutUtility::GetPreferredSize(child, Engine::RectAxis::Vertical);
    return _useChildScaleHeight ? h * child.transform().localScale().y : h;
}

float HorizontalWrapLayoutGroup::BuildRows() {
    _rows.clear();
    const float available = rectTransform().rect().width() - padding().horizontal();
    const std::vector<Engine::RectTransform*>& children = rectChildren();
    RowInfo row;
    float sum = 0.0f;
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        const float w = ChildWidth(*children[i]);
        const float h = ChildHeight(*children[i]);
        // The sum already holds the gap after the previous child, so this is the exact width with
        // the child added. With width 10, gap 0.2 and children of 4, the second gives 4.2 + 4 =
        // 8.2 and stays, the third 8.4 + 4 = 12.4 and wraps. A row's first child is exempt,
        // otherwise an oversized one would close an empty row.
        if (i > row.Start && sum + w > available) {
            row.Width = sum - _spacing.x;
            row.End = i - 1;
            _rows.push_back(row);
            row = RowInfo{0.0f, 0.0f, i, -1};
            sum = 0.0f;
        }
        sum += w + _spacing.x;
        row.Height = std::max(row.Height, h);
    }
    // The last row is closed here, even with no children: the sum is then 0, the maximum hides the
    // subtracted gap, and End becomes -1. The list therefore never ends up empty.
    row.Width = std::max(sum - _spacing.x, 0.0f);
    row.End = count - 1;
    _rows.push_back(row);

    float total = padding().vertical();
    // Gaps go between rows only, so the first row adds none.
    for (std::size_t r = 0; r < _rows.size(); ++r) total += _rows[r].Height + (r > 0 ? _spacing.y : 0.0f);
    return total;
}

void HorizontalWrapLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    BuildRows();
    const float width = rectTransform().rect().width();
    // The current width serves as both minimum and preferred size.
    SetLayoutInputForAxis(width, width, -1.0f, Engine::RectAxis::Horizontal);
}

void HorizontalWrapLayoutGroup::CalculateLayoutInputVertical() {
    const float total = BuildRows();
    SetLayoutInputForAxis(total, total, -1.0f, Engine::RectAxis::Vertical);
}

void HorizontalWrapLayoutGroup::SetLayoutHorizontal() { Place(Engine::RectAxis::Horizontal); }
void HorizontalWrapLayoutGroup::SetLayoutVertical() { Place(Engine::RectAxis::Vertical); }

// Both axes walk the same rows, but a call sets positions and sizes on its own axis only.
void HorizontalWrapLayoutGroup::Place(Engine::RectAxis axis) {
    const float total = BuildRows();
    const std::vector<Engine::RectTransform*>& children = rectChildren();
    const Engine::Rect rect = rectTransform().rect();
    const float available = rect.width() - padding().horizontal();
    // The total includes the padding, so the difference is the free height. When the rows are
    // taller than the rectangle it is negative, and the maximum keeps them starting at the top
    // padding.
    float y = padding().top + std::max((rect.height() - total) * GetAlignmentOnAxis(Engine::RectAxis::Vertical), 0.0f);
    const float across = GetAlignmentOnAxis(Engine::RectAxis::Horizontal);
    for (const RowInfo& row : _rows) {
        float x = padding().left + std::max((available - row.Width) * across, 0.0f);
        for (int i = row.Start; i <= row.End; ++i) {
            Engine::RectTransform& child = *children[static_cast<std::size_t>(i)];
            const Engine::Vector3 scale = child.transform().localScale();
            if (axis == Engine::RectAxis::Horizontal) {
                // The size is passed unscaled with the scale beside it, while the step to the next
                // child uses the scaled width.
                SetChildAlongAxis(child, axis, x, Engine::LayoutUtility::GetPreferredSize(child, axis),
                                  _useChildScaleWidth ? scale.x : 1.0f);
            } else {
                SetChildAlongAxis(child, axis, y, Engine::LayoutUtility::GetPreferredSize(child, axis),
                                  _useChildScaleHeight ? scale.y : 1.0f);
            }
            x += ChildWidth(child) + _spacing.x;
        }
        y += row.Height + _spacing.y;
    }
}

} // namespace Verrin::UI
