#pragma once
// A bool field flipped by a click or a navigation submit (when enabled and not stopped).
#include "engine/uitk/BaseField.h"

namespace Engine::UIElements {

class Toggle : public BaseField<bool> {
public:
    static constexpr const char* ussClassName = "ww-toggle";
    explicit Toggle(std::string label = {});
    const char* typeName() const noexcept override { return "Toggle"; }
    VisualElement& checkmark() const noexcept { return *_checkmark; }
    void DescribeForDump(std::string& out) const override;

protected:
    void ExecuteDefaultAction(EventBase& event) override;
    void OnValueShown() override;

private:
    std::shared_ptr<VisualElement> _checkmark;
};

} // namespace Engine::UIElements
