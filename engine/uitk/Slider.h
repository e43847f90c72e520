#pragma once
// A float field between lowValue and highValue (values are clamped; an inverted range clamps the same
// way between its smaller and larger end). A pointer press on the track sets the value from the
// position; a navigation move left or right while focused steps by pageSize (or a hundredth of the
// range when pageSize is 0) and keeps the focus; other moves pass on to navigation. With
// showInputField a text field beside the track shows the value and sets it when a number is committed.
// Children: the drag container ("ww-slider__input") with the tracker and the element named "dragger".
#include "engine/uitk/BaseField.h"
#include "engine/uitk/TextField.h"

namespace Engine::UIElements {

enum class SliderDirection { Horizontal = 0, Vertical = 1 };

class Slider : public BaseField<float> {
public:
    static constexpr const char* ussClassName = "ww-slider";
    explicit Slider(std::string label = {}, float low = 0.0f, float high = 10.0f,
                    SliderDirection direction = SliderDirection::Horizontal, float pageSize = 0.0f);
    const char* typeName() const noexcept override { return "Slider"; }

    float lowValue() const noexcept { return _low; }
    float highValue() const noexcept { return _high; }
    // Sets the range and clamps the value into it, silently.
    void SetRange(float low, float high);
    float pageSize() const noexcept { return _pageSize; }
    void SetPageSize(float size) noexcept { _pageSize = size; }
    SliderDirection direction() const noexcept { return _direction; }
    bool showInputField() const noexcept { return _inputField != nullptr; }
    void SetShowInputField(bool show);
    TextField* inputField() const noexcept { return _inputField.get(); }
    VisualElement& dragContainer() const noexcept { return *_dragContainer; }
    VisualElement& dragger() const noexcept { return *_dragger; }
    void DescribeForDump(std::string& out) const override;

protected:
    float Adjust(float v) const override;
    void OnValueShown() override;
    void ExecuteDefaultAction(EventBase& event) override;

private:
    void OnInputChanged(ChangeEvent<std::string>& change);

    float _low, _high, _pageSize;
    SliderDirection _direction;
    std::shared_ptr<VisualElement> _dragContainer, _tracker, _dragger;
    std::shared_ptr<TextField> _inputField;
};

} // namespace Engine::UIElements
