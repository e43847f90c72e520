/*
 * Builds a scroll view from a viewport, a content element inside it and two scrollers, and keeps
 * them agreeing on one offset. Changes to the offset come from SetScrollOffset, which the wheel
 * and ScrollTo also use, or from OnGeometry when sizes change. Both end in Apply, which pushes the
 * offset to the viewport and the sliders.
 */
#include "engine/uitk/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Engine::UIElements {

Scroller::Scroller(SliderDirection direction) {
    AddToClassList("ww-scroller");
    style().flexDirection = direction == SliderDirection::Horizontal ? FlexDirection::Row : FlexDirection::Column;
    _low = std::make_shared<Button>();
    _low->AddToClassList("ww-scroller__low-button");
    _high = std::make_shared<Button>();
    _high->AddToClassList("ww-scroller__high-button");
    // The range is empty until ScrollView::Apply sets it from the content size.
    _slider = std::make_shared<Slider>(std::string(), 0.0f, 0.0f, direction);
    _slider->AddToClassList("ww-scroller__slider");
    _slider->dragContainer().style().minWidth = 0.0f;
    _slider->dragContainer().style().minHeight = 0.0f;
    if (direction == SliderDirection::Vertical)
        style().width = 16.0f;
    else
        style().height = 16.0f;
    HierarchyAdd(_low);
    HierarchyAdd(_slider);
    HierarchyAdd(_high);
}

ScrollView::ScrollView(ScrollViewMode mode) : _mode(mode) {
    AddToClassList(ussClassName);
    style().flexDirection = FlexDirection::Row;
    _viewport = std::make_shared<VisualElement>();
    _viewport->AddToClassList("ww-scroll-view__viewport");
    _viewport->style().flexGrow = 1.0f;
    _content = std::make_shared<VisualElement>();
    _content->AddToClassList("ww-scroll-view__content");
    _viewport->HierarchyAdd(_content);
    _vertical = std::make_shared<Scroller>(SliderDirection::Vertical);
    _horizontal = std::make_shared<Scroller>(SliderDirection::Horizontal);
    // Taken out of the row, where it would stand beside the vertical scroller; it lies over the
    // bottom edge instead.
    _horizontal->style().position = Position::Absolute;
    _horizontal->style().left = 0.0f;
    _horizontal->style().right = 0.0f;
    _horizontal->style().bottom = 0.0f;
    // The parts go in through HierarchyAdd because Add would put them into _content.
    HierarchyAdd(_viewport);
    HierarchyAdd(_vertical);
    HierarchyAdd(_horizontal);
    RegisterCallback<WheelEvent>(Delegate<void(WheelEvent&)>::From<&ScrollView::OnWheel>(this));
    _viewport->RegisterCallback<GeometryChangedEvent>(Delegate<void(GeometryChangedEvent&)>::From<&ScrollView::OnGeometry>(this));
    _content->RegisterCallback<GeometryChangedEvent>(Delegate<void(GeometryChangedEvent&)>::From<&ScrollView::OnGeometry>(this));
    // Last, because it reaches Apply, which uses the viewport, the content and both scrollers.
    SetMode(mode);
}

void ScrollView::SetMode(ScrollViewMode mode) {
    _mode = mode;
    const bool v = mode != ScrollViewMode::Horizontal, h = mode != ScrollViewMode::Vertical;
    _vertical->SetDisplay(v ? DisplayStyle::Flex : DisplayStyle::None);
    _horizontal->SetDisplay(h ? DisplayStyle::Flex : DisplayStyle::None);
    _content->style().flexDirection = mode == ScrollViewMode::Horizontal ? FlexDirection::Row : FlexDirection::Column;
    Apply();
}

Vector2 ScrollView::maxScrollOffset() const noexcept {
    const Style& cs = _content->resolvedStyle();
    // The larger of the laid-out and the set size, so a set size counts before the content has
    // been laid out. With a set height of 5000, no layout yet and a viewport of 300, the largest y
    // offset is 4700.
    const float contentW = std::max(_content->layout().width(), cs.width.value_or(0.0f));
    const float contentH = std::max(_content->layout().height(), cs.height.value_or(0.0f));
    return {std::max(0.0f, contentW - _viewport->layout().width()), std::max(0.0f, contentH - _viewport->layout().height())};
}

void ScrollView::SetScrollOffset(Vector2 offset) {
    const Vector2 max = maxScrollOffset();
    const bool v = _mode != ScrollViewMode::Horizontal, h = _mode != ScrollViewMode::Vertical;
    // An axis that does not scroll goes to 0, and so does a NaN or infinite value; infinity does
    // not mean the end.
    Vector2 next(h && std::isfinite(offset.x) ? std::clamp(offset.x, 0.0f, max.x) : 0.0f,
                 v && std::isfinite(offset.y) ? std::clamp(offset.y, 0.0f, max.y) : 0.0f);
    if (next == _offset) return;
    _offset = next;
    Apply();
}

void ScrollView::Apply() {
    const bool v = _mode != ScrollViewMode::Horizontal, h = _mode != ScrollViewMode::Vertical;
    _viewport->SetScrollingContent(v, h, _offset);
    const Vector2 max = maxScrollOffset();
    _vertical->slider().SetRange(0.0f, max.y);
    // Set without notifying, since the slider is just mirroring the offset.
    _vertical->slider().SetValueWithoutNotify(_offset.y);
    _horizontal->slider().SetRange(0.0f, max.x);
    _horizontal->slider().SetValueWithoutNotify(_offset.x);
}

void ScrollView::OnGeometry(GeometryChangedEvent&) {
    // Content or viewport changed size: keep the offset inside the new range.
    const Vector2 max = maxScrollOffset();
    // The upper bound is enough, as neither value is negative. If the content shrinks until the
    // maximum is 250, an offset of 400 becomes 250.
    const Vector2 clamped(std::min(_offset.x, max.x), std::min(_offset.y, max.y));
    if (clamped == _offset) {
        // The range may have changed although the offset did not, so the sliders still need it.
        Apply();
        return;
    }
    _offset = clamped;
    Apply();
}

void ScrollView::OnWheel(WheelEvent& wheel) {
    const Vector2 before = _offset;
    SetScrollOffset(_offset + wheel.delta * _wheelSize);
    // Stopped just when the offset moved. At the end of its range the view lets the event travel
    // on, so an enclosing scroll view can take it.
    if (!(before == _offset)) wheel.StopPropagation();
}

void ScrollView::ScrollTo(const VisualElement& child) {
    if (!_content->Contains(child)) return;
    // Both bounds are in panel space and already include the current offset, so their differences
    // can be added to it directly.
    const Rect view = _viewport->worldBound();
    const Rect r = child.worldBound();
    Vector2 next = _offset;
    // With a view from 0 to 300, a child at 350 to 400 adds 100, and one starting at -20 takes off
    // 20. The top edge is checked first, so a tall child sticking out at both ends is aligned by
    // its top.
    if (r.yMin() < view.yMin()) next.y -= view.yMin() - r.yMin();
    else if (r.yMax() > view.yMax()) next.y += r.yMax() - view.yMax();
    if (r.xMin() < view.xMin()) next.x -= view.xMin() - r.xMin();
    else if (r.xMax() > view.xMax()) next.x += r.xMax() - view.xMax();
    SetScrollOffset(next);
}

void ScrollView::DescribeForDump(std::string& out) const {
    // Rounded to whole numbers, so fractions of a pixel do not show in the dump.
    out += " offset=(" + std::to_string(static_cast<long long>(std::lround(_offset.x))) + "," +
           std::to_string(static_cast<long long>(std::lround(_offset.y))) + ")";
}

} // namespace Engine::UIElements
