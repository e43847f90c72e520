/*
 * Keeps three things in step: the chosen text held by the base field, its place in the choices,
 * and the text element that shows it. The silent setters write all three, while SetIndex passes
 * the text to SetValue and then settles the index itself.
 */
#include "engine/uitk/DropdownField.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace Engine::UIElements {

DropdownField::DropdownField(std::string label, std::vector<std::string> choices, int32_t index)
    : BaseField<std::string>(std::move(label), std::string()), _choices(std::move(choices)) {
    AddToClassList(ussClassName);
    style().flexDirection = FlexDirection::Row;
    _shown = std::make_shared<TextElement>();
    _shown->AddToClassList("ww-dropdown-field__text");
    _shown->SetPickingMode(PickingMode::Ignore);
    HierarchyAdd(_shown);
    if (index >= 0) SetIndexWithoutNotify(index);
}

// Accepts -1 as "nothing chosen"; with three choices the range is -1 to 2.
void DropdownField::CheckIndex(int32_t index) const {
    if (index < -1 || index >= static_cast<int32_t>(_choices.size()))
        throw ArgumentOutOfRangeException("index", "The index is outside the drop-down's choices.");
}

// An index that still fits is kept by place, not by text: index 1 in (a, b) becomes the value y
// when the choices turn to (x, y). A value that was not among the old choices, held with index -1,
// is cleared.
void DropdownField::SetChoices(std::vector<std::string> choices) {
    _choices = std::move(choices);
    if (_index >= static_cast<int32_t>(_choices.size()) || _index < 0)
        SetIndexWithoutNotify(-1);
    else
        SetIndexWithoutNotify(_index);
}

void DropdownField::SetIndex(int32_t index) {
    CheckIndex(index);
    const int32_t previous = _index;
    const auto keep = self(); // a change handler may drop this field
    SetValue(index < 0 ? std::string() : _choices[static_cast<std::size_t>(index)]);
    // Equal texts at two places: the value did not change, the index still moves.
    if (_index != index) _index = index;
    // The indexes are compared, not the texts: with choices (a, b, a), going from 0 to 2 leaves
    // the value at a but still reports the index.
    if (previous != _index) NotifyPropertyChanged("index");
}

void DropdownField::SetIndexWithoutNotify(int32_t index) {
    CheckIndex(index);
    // Calls the base version, because this class's override would search for the text and settle
    // on the first of equal choices.
    BaseField<std::string>::SetValueWithoutNotify(index < 0 ? std::string() : _choices[static_cast<std::size_t>(index)]);
    _index = index;
    _shown->SetText(value());
}

// Of equal choices the first gives the index. A text that is not among them is still kept and
// shown, with index -1.
void DropdownField::SetValueWithoutNotify(std::string next) {
    const auto it = std::find(_choices.begin(), _choices.end(), next);
    _index = it == _choices.end() ? -1 : static_cast<int32_t>(it - _choices.begin());
    BaseField<std::string>::SetValueWithoutNotify(std::move(next));
    _shown->SetText(value());
}

bool DropdownField::TryGetProperty(std::string_view property, UIValue& out) const {
    if (property != "index") return BaseField<std::string>::TryGetProperty(property, out);
    out = _index;
    return true;
}

bool DropdownField::TrySetProperty(std::string_view property, const UIValue& value, bool notify) {
    if (property != "index") return BaseField<std::string>::TrySetProperty(property, value, notify);
    const auto* i = std::get_if<int32_t>(&value);
    // Checked here so that a binding gets false for a bad index, where SetIndex would throw.
    if (i == nullptr || *i < -1 || *i >= static_cast<int32_t>(_choices.size())) return false;
    if (notify)
        SetIndex(*i);
    else
        SetIndexWithoutNotify(*i);
    return true;
}

void DropdownField::DescribeForDump(std::string& out) const {
    out += " value=\"" + value() + "\" index=" + std::to_string(_index) + " of " + std::to_string(_choices.size());
}

} // namespace Engine::UIElements
