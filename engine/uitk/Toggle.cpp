/*
 * Flips a bool on a click or submit and mirrors it as a style class on the checkmark; SetValue
 * carries the change and OnValueShown draws it.
 */
#include "engine/uitk/Toggle.h"

namespace Engine::UIElements {

Toggle::Toggle(std::string label) : BaseField<bool>(std::move(label), false) {
    AddToClassList(ussClassName);
    _checkmark = std::make_shared<VisualElement>("checkmark");
    _checkmark->AddToClassList("ww-toggle__checkmark");
    _checkmark->style().width = 20.0f;
    _checkmark->style().height = 20.0f;
    style().flexDirection = FlexDirection::Row;
    HierarchyAdd(_checkmark);
}

void Toggle::ExecuteDefaultAction(EventBase& event) {
    if (event.eventType() != ClickEvent::TypeId() && event.eventType() != NavigationSubmitEvent::TypeId()) return;
    if (!enabledInHierarchy()) return;
    SetValue(!value());
}

// Sets the class from the value instead of flipping it, so repeated calls give the same result.
void Toggle::OnValueShown() { _checkmark->EnableInClassList("ww-toggle__checkmark--checked", value()); }

void Toggle::DescribeForDump(std::string& out) const { out += value() ? " value=on" : " value=off"; }

} // namespace Engine::UIElements
