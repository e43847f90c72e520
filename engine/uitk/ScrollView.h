#pragma once
// A scroll view: a viewport that clips and moves its content container by the scroll offset, and a
// vertical and a horizontal scroller. Add puts children into the content container. The offset is
// kept within [0, content size - viewport size] on each scrolled axis (as of the last layout, or
// the content's set height when it has one). A wheel event that reaches the view scrolls it by the
// wheel's delta (a handler that stops the event keeps it from doing so).
// A scroller holds a low and a high button and a slider whose element "dragger" is the thumb.
#include <memory>

#include "engine/uitk/Button.h"
#include "engine/uitk/Slider.h"

namespace Engine::UIElements {

enum class ScrollViewMode { Vertical = 0, Horizontal = 1, VerticalAndHorizontal = 2 };

class Scroller : public VisualElement {
public:
    explicit Scroller(SliderDirection direction);
    const char* typeName() const noexcept override { return "Scroller"; }
    Button& lowButton() const noexcept { return *_low; }
    Button& highButton() const noexcept { return *_high; }
    Slider& slider() const noexcept { return *_slider; }

private:
    std::shared_ptr<Button> _low, _high;
    std::shared_ptr<Slider> _slider;
};

class ScrollView : public VisualElement {
public:
    static constexpr const char* ussClassName = "ww-scroll-view";
    explicit ScrollView(ScrollViewMode mode = ScrollViewMode::Vertical);
    const char* typeName() const noexcept override { return "ScrollView"; }

    VisualElement* contentContainer() noexcept override { return _content.get(); }
    VisualElement& contentViewport() const noexcept { return *_viewport; }
    ScrollViewMode mode() const noexcept { return _mode; }
    void SetMode(ScrollViewMode mode);
    Scroller& verticalScroller() const noexcept { return *_vertical; }
    Scroller& horizontalScroller() const noexcept { return *_horizontal; }

    Vector2 scrollOffset() const noexcept { return _offset; }
    void SetScrollOffset(Vector2 offset);
    // The largest offset on each axis.
    Vector2 maxScrollOffset() const noexcept;
    // Scrolls the least that shows the whole of a descendant of the content (after a layout).
    void ScrollTo(const VisualElement& child);
    // Panel pixels per wheel unit.
    float mouseWheelScrollSize() const noexcept { return _wheelSize; }
    void SetMouseWheelScrollSize(float size) noexcept { _wheelSize = size; }
    void DescribeForDump(std::string& out) const override;

private:
    void OnWheel(WheelEvent& wheel);
    void OnGeometry(GeometryChangedEvent& change);
    void Apply();

    ScrollViewMode _mode;
    std::shared_ptr<VisualElement> _viewport, _content;
    std::shared_ptr<Scroller> _vertical, _horizontal;
    Vector2 _offset;
    float _wheelSize = 1.0f;
};

} // namespace Engine::UIElements
