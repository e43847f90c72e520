#pragma once
// A choice among texts. The value is the chosen text ("" when nothing is chosen); index is its place
// in choices (-1 for none). Setting an index outside the choices is refused with
// ArgumentOutOfRangeException, nothing changed; replacing the choices keeps the index when it still
// fits, else chooses nothing (silently). Bindable properties "value" and "index". Headless: a click or
// submit opens nothing; callers choose with SetIndex.
#include <vector>

#include "engine/uitk/BaseField.h"

namespace Engine::UIElements {

class DropdownField : public BaseField<std::string> {
public:
    static constexpr const char* ussClassName = "ww-dropdown-field";
    explicit DropdownField(std::string label = {}, std::vector<std::string> choices = {}, int32_t index = -1);
    const char* typeName() const noexcept override { return "DropdownField"; }

    const std::vector<std::string>& choices() const noexcept { return _choices; }
    void SetChoices(std::vector<std::string> choices);
    int32_t index() const noexcept { return _index; }
    void SetIndex(int32_t index);
    void SetIndexWithoutNotify(int32_t index);

    void SetValueWithoutNotify(std::string next) override;
    bool TryGetProperty(std::string_view property, UIValue& out) const override;
    bool TrySetProperty(std::string_view property, const UIValue& value, bool notify) override;
    void DescribeForDump(std::string& out) const override;

private:
    void CheckIndex(int32_t index) const;
    std::vector<std::string> _choices;
    int32_t _index = -1;
    std::shared_ptr<TextElement> _shown;
};

} // namespace Engine::UIElements
