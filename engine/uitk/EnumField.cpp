/*
 * Holds an integer limited to a table of named values and shows the matching name. Init fills the
 * table, and the overridden hooks apply it to values that arrive through the base field.
 */
#include "engine/uitk/EnumField.h"

#include "engine/base/Exceptions.h"

namespace Engine::UIElements {

EnumField::EnumField(std::string label) : BaseField<int32_t>(std::move(label), 0) {
    AddToClassList(ussClassName);
    style().flexDirection = FlexDirection::Row;
    _shown = std::make_shared<TextElement>();
    _shown->SetPickingMode(PickingMode::Ignore);
    HierarchyAdd(_shown);
}

bool EnumField::Known(int32_t v) const noexcept {
    for (const Entry& e : _table)
        if (e.second == v) return true;
    return false;
}

// Both checks look at the arguments before _table is replaced, so a refused call leaves the field
// as it was.
void EnumField::Init(std::vector<Entry> table, int32_t value) {
    if (table.empty()) throw ArgumentException("An enum field needs at least one named value.", "table");
    bool found = false;
    for (const Entry& e : table) found = found || e.second == value;
    if (!found) throw ArgumentException("The value " + std::to_string(value) + " is not one of the enumeration's.", "value");
    _table = std::move(table);
    SetValueWithoutNotify(value);
}

// An unknown value is swapped for the current one: with values 0, 1 and 4 and 1 held, 3 gives 1.
// Before Init every value passes.
int32_t EnumField::Adjust(int32_t v) const { return Known(v) || _table.empty() ? v : value(); }

void EnumField::OnValueShown() { _shown->SetText(valueName()); }

bool EnumField::FromUIValue(const UIValue& v, int32_t& out) const {
    const auto* i = std::get_if<int32_t>(&v);
    if (i == nullptr || !Known(*i)) return false;
    out = *i;
    return true;
}

// When two names share a value, the earlier entry is shown.
std::string EnumField::valueName() const {
    for (const Entry& e : _table)
        if (e.second == value()) return e.first;
    return {};
}

void EnumField::DescribeForDump(std::string& out) const { out += " value=" + valueName(); }

} // namespace Engine::UIElements
