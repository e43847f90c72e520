/*
 * Maps a float to a dragger offset along a track, and turns track presses, navigation moves and
 * committed text back into that float. Accepted input goes to SetValue, Adjust holds the range
 * rule, and OnValueShown redraws the dragger and the optional text field from value(). Geometry
 * changes call OnValueShown as well, because the offset depends on the laid-out track width.
 */
#include "engine/uitk/Slider.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/uitk/Panel.h"

namespace Engine::UIElements {

Slider::Slider(std::string label, float low, float high, SliderDirection direction, float pageSize)
    : BaseField<float>(std::move(label), 0.0f), _low(low), _high(high), _pageSize(pageSize), _direction(direction) {
    AddToClassList(ussClassName);
    style().flexDirection = FlexDirection::Row;
    _dragContainer = std::make_shared<VisualElement>();
    _dragContainer->AddToClassList("ww-slider__input");
    _dragContainer->style().flexGrow = 1.0f;
    _dragContainer->style().minWidth = 100.0f;
    _dragContainer->style().minHeight = 20.0f;
    _dragContainer->SetPickingMode(PickingMode::Ignore);
    _tracker = std::make_shared<VisualElement>();
    _tracker->AddToClassList("ww-slider__tracker");
    _tracker->SetPickingMode(PickingMode::Ignore);
    _dragger = std::make_shared<VisualElement>("dragger");
    _dragger->AddToClassList("ww-slider__dragger");
    _dragger->SetPickingMode(PickingMode::Ignore);
    _dragger->style().position = Position::Absolute;
    // OnValueShown subtracts this same 10 from the track width, so change both together.
    _dragger->style().width = 10.0f;
    _dragger->style().height = 20.0f;
    _dragContainer->HierarchyAdd(_tracker);
    _dragContainer->HierarchyAdd(_dragger);
    HierarchyAdd(_dragContainer);
    // The dragger follows the track's width.
    _dragContainer->RegisterCallback<GeometryChangedEvent>(
        Delegate<void(GeometryChangedEvent&)>::FromLambda(this, [this](GeometryChangedEvent&) { OnValueShown(); }));
    // The base field started at 0 without regard to the range; with a range of 5 to 10 this makes
    // it 5. It comes last because OnValueShown dereferences the elements built above.
    SetValueWithoutNotify(Adjust(0.0f));
}

void Slider::SetRange(float low, float high) {
    _low = low;
    _high = high;
    SetValueWithoutNotify(value());
}

float Slider::Adjust(float v) const {
    // NaN would pass through std::clamp unchanged, so every non-finite input becomes _low,
    // positive infinity included.
    if (!std::isfinite(v)) v = _low;
    // std::clamp needs its bounds in order; sorting them lets a range of 10 to 0 turn 12 into 10.
    return std::clamp(v, std::min(_low, _high), std::max(_low, _high));
}

void Slider::OnValueShown() {
    const float span = _high - _low;
    // An inverted range works too: from 10 to 0, the value 7 gives -3 / -10 = 0.3. An empty range
    // would divide by zero, so t is 0 there.
    const float t = span == 0.0f ? 0.0f : (value() - _low) / span;
    const float room = std::max(0.0f, _dragContainer->layout().width() - 10.0f);
    const float left = std::round(t * room * 1000.0f) / 1000.0f;
    if (!_dragger->resolvedStyle().left || *_dragger->resolvedStyle().left != left) _dragger->style().left = left;
    if (_inputField) {
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value());
        _inputField->SetValueWithoutNotify(std::string(buffer, r.ptr));
    }
}

void Slider::SetShowInputField(bool show) {
    if (show == showInputField()) return;
    if (show) {
        _inputField = std::make_shared<TextField>();
        _inputField->AddToClassList("ww-slider__input-field");
        // Delayed, so OnInputChanged sees the text on commit and not a half-typed number such as a
        // lone minus sign.
        _inputField->SetIsDelayed(true);
        _inputField->style().width = 60.0f;
        _inputField->RegisterCallback<ChangeEvent<std::string>>(
            Delegate<void(ChangeEvent<std::string>&)>::From<&Slider::OnInputChanged>(this));
        HierarchyAdd(_inputField);
        OnValueShown();
    } else {
        _inputField->RemoveFromHierarchy();
        _inputField.reset();
    }
}

void Slider::OnInputChanged(ChangeEvent<std::string>& change) {
    change.StopPropagation();
    float parsed = 0.0f;
    const std::string& s = change.newValue;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) {
        OnValueShown(); // not a number: show the value again
        return;
    }
    SetValue(parsed);
    // With the value at 10 in a range of 0 to 10, a typed 50 clamps to no change, so the text is
    // refreshed here explicitly.
    OnValueShown();
}

void Slider::ExecuteDefaultAction(EventBase& event) {
    if (!enabledInHierarchy()) return;
    if (event.eventType() == PointerDownEvent::TypeId()) {
        const Vector2 p = static_cast<PointerDownEvent&>(event).position;
        const Rect track = _dragContainer->worldBound();
        if (!(p.x >= track.xMin() && p.x < track.xMax() && p.y >= track.yMin() && p.y < track.yMax())) return;
        const float t = _direction == SliderDirection::Horizontal ? (track.width() > 0 ? (p.x - track.x()) / track.width() : 0.0f)
                                                                  : (track.height() > 0 ? (p.y - track.y()) / track.height() : 0.0f);
        // A press 50 pixels into a 200 pixel track gives t = 0.25, which is 2.5 in a range of 0 to
        // 10.
        SetValue(_low + std::clamp(t, 0.0f, 1.0f) * (_high - _low));
    } else if (event.eventType() == NavigationMoveEvent::TypeId()) {
        auto& move = static_cast<NavigationMoveEvent&>(event);
        const bool horizontal = _direction == SliderDirection::Horizontal;
        int sign = 0;
        if (horizontal && move.direction == NavigationDirection::Left) sign = -1;
        if (horizontal && move.direction == NavigationDirection::Right) sign = 1;
        if (!horizontal && move.direction == NavigationDirection::Up) sign = -1;
        if (!horizontal && move.direction == NavigationDirection::Down) sign = 1;
        // A move across the slider's axis leaves before IgnoreEvent, so navigation can still act
        // on it.
        if (sign == 0) return;
        const float step = _pageSize > 0.0f ? _pageSize : std::fabs(_high - _low) / 100.0f;
        // The range's direction flips the sign, so right or down heads for _high even when
        // inverted: from 10 to 0 with no page size, right takes 5 to 4.9.
        SetValue(value() + (_high >= _low ? 1.0f : -1.0f) * static_cast<float>(sign) * step);
        if (panel() != nullptr) panel()->focusController().IgnoreEvent(event);
    }
}

void Slider::DescribeForDump(std::string& out) const {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value());
    out += " value=" + std::string(buffer, r.ptr);
}

} // namespace Engine::UIElements
