#pragma once
// A choice among the named values of an enumeration, kept as its integer. Init gives the names and
// values (one table per field) and the
// starting value. A value that is not one of the table's is refused by SetValue and by bindings
// (nothing changes). Bindable property "value" (the integer).
#include <string>
#include <utility>
#include <vector>

#include "engine/uitk/BaseField.h"

namespace Engine::UIElements {

class EnumField : public BaseField<int32_t> {
public:
    static constexpr const char* ussClassName = "ww-enum-field";
    using Entry = std::pair<std::string, int32_t>;
    explicit EnumField(std::string label = {});
    const char* typeName() const noexcept override { return "EnumField"; }

    // Refuses an empty table or a value outside it (ArgumentException).
    void Init(std::vector<Entry> table, int32_t value);
    const std::vector<Entry>& entries() const noexcept { return _table; }
    // The shown name of the value ("" before Init).
    std::string valueName() const;
    void DescribeForDump(std::string& out) const override;

protected:
    int32_t Adjust(int32_t v) const override;
    void OnValueShown() override;
    bool FromUIValue(const UIValue& v, int32_t& out) const override;

private:
    bool Known(int32_t v) const noexcept;
    std::vector<Entry> _table;
    std::shared_ptr<TextElement> _shown;
};

} // namespace Engine::UIElements
