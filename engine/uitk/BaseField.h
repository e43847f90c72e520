#pragma once
// A field with a value of type T and an optional label. SetValue changes the value and, when it
// differs, sends ChangeEvent<T> (which bubbles) and writes the bound source ("value" binding);
// SetValueWithoutNotify changes it silently. Derived fields may adjust a value before it is kept
// (a slider clamps to its range). Bindable property "value".
#include <string>
#include <utility>

#include "engine/uitk/TextElement.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

template <class T>
class BaseField : public VisualElement {
public:
    explicit BaseField(std::string label = {}, T value = T{}) : _value(std::move(value)) {
        SetFocusable(true);
        SetLabel(std::move(label));
    }

    const T& value() const noexcept { return _value; }
    void SetValue(T next) {
        next = Adjust(std::move(next));
        if (next == _value) return;
        T previous = _value;
        // A change handler may drop this field (a page rebuilt on a change).
        const auto keep = self();
        SetValueWithoutNotify(std::move(next));
        ChangeEvent<T> change(std::move(previous), _value);
        SendEvent(change);
        NotifyPropertyChanged("value");
    }
    virtual void SetValueWithoutNotify(T next) {
        _value = Adjust(std::move(next));
        OnValueShown();
    }

    const std::string& label() const noexcept { return _label; }
    void SetLabel(std::string label) {
        _label = std::move(label);
        if (_label.empty()) {
            if (_labelElement) _labelElement->SetDisplay(DisplayStyle::None);
            return;
        }
        if (!_labelElement) {
            _labelElement = std::make_shared<Label>();
            _labelElement->AddToClassList("ww-base-field__label");
            _labelElement->SetPickingMode(PickingMode::Ignore);
            HierarchyInsert(0, _labelElement);
        }
        _labelElement->SetDisplay(DisplayStyle::Flex);
        _labelElement->SetText(_label);
    }
    Label* labelElement() const noexcept { return _labelElement.get(); }

    bool TryGetProperty(std::string_view property, UIValue& out) const override {
        if (property != "value") return VisualElement::TryGetProperty(property, out);
        out = ToUIValue(_value);
        return true;
    }
    bool TrySetProperty(std::string_view property, const UIValue& value, bool notify) override {
        if (property != "value") return VisualElement::TrySetProperty(property, value, notify);
        T next;
        if (!FromUIValue(value, next)) return false;
        if (notify)
            SetValue(std::move(next));
        else
            SetValueWithoutNotify(std::move(next));
        return true;
    }

protected:
    virtual T Adjust(T v) const { return v; }
    // After every value change: refresh what shows the value.
    virtual void OnValueShown() {}
    virtual UIValue ToUIValue(const T& v) const { return UIValue(v); }
    virtual bool FromUIValue(const UIValue& v, T& out) const {
        if (const T* p = std::get_if<T>(&v)) {
            out = *p;
            return true;
        }
        return false;
    }

private:
    T _value;
    std::string _label;
    std::shared_ptr<Label> _labelElement;
};

} // namespace Engine::UIElements
