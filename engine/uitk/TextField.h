#pragma once
// A text field. Typing (Type, or SetEditingText for a whole new text) edits the text shown; the value
// follows at once, or, when isDelayed, only when editing ends (the field loses focus or a navigation
// submit reaches it). An empty field shows its placeholder, hidden while focused when asked. maxLength
// (-1: none) cuts typed text in code points; a read-only field ignores typing.
// Children: the input element (first child) holding the text element (its first child).
#include "engine/uitk/BaseField.h"

namespace Engine::UIElements {

class TextField : public BaseField<std::string> {
public:
    static constexpr const char* ussClassName = "ww-text-field";
    static constexpr const char* inputUssClassName = "ww-text-field__input";
    static constexpr const char* placeholderUssClassName = "ww-text-field--placeholder";
    explicit TextField(std::string label = {});
    const char* typeName() const noexcept override { return "TextField"; }

    bool isDelayed() const noexcept { return _delayed; }
    void SetIsDelayed(bool delayed) noexcept { _delayed = delayed; }
    bool isReadOnly() const noexcept { return _readOnly; }
    void SetIsReadOnly(bool readOnly) noexcept { _readOnly = readOnly; }
    int32_t maxLength() const noexcept { return _maxLength; }
    void SetMaxLength(int32_t length) noexcept { _maxLength = length; }
    const std::string& placeholder() const noexcept { return _placeholder; }
    void SetPlaceholder(std::string text);
    bool hidePlaceholderOnFocus() const noexcept { return _hidePlaceholderOnFocus; }
    void SetHidePlaceholderOnFocus(bool hide);
    bool selectAllOnFocus() const noexcept { return _selectAllOnFocus; }
    void SetSelectAllOnFocus(bool on) noexcept { _selectAllOnFocus = on; }
    bool selectAllOnMouseUp() const noexcept { return _selectAllOnMouseUp; }
    void SetSelectAllOnMouseUp(bool on) noexcept { _selectAllOnMouseUp = on; }
    // Whether the whole text is selected (after focus or a mouse-up with the flags on).
    bool isAllSelected() const noexcept { return _allSelected; }

    // The text being edited (the value, unless a delayed edit is pending).
    const std::string& editingText() const noexcept { return _editing; }
    void Type(std::string_view typed);
    void SetEditingText(std::string text);
    // Ends editing: a delayed field takes the edited text as its value.
    void Commit();
    bool isShowingPlaceholder() const noexcept;

    void SetValueWithoutNotify(std::string next) override;
    VisualElement& inputElement() const noexcept { return *_input; }
    TextElement& textElement() const noexcept { return *_textElement; }
    void DescribeForDump(std::string& out) const override;

protected:
    void ExecuteDefaultAction(EventBase& event) override;

private:
    void Show();

    std::shared_ptr<VisualElement> _input;
    std::shared_ptr<TextElement> _textElement;
    std::string _editing;
    std::string _placeholder;
    int32_t _maxLength = -1;
    bool _delayed = false;
    bool _readOnly = false;
    bool _hidePlaceholderOnFocus = false;
    bool _selectAllOnFocus = true;
    bool _selectAllOnMouseUp = true;
    bool _allSelected = false;
};

} // namespace Engine::UIElements
