/*
 * Holds two texts: _editing, which typing changes, and value(), which follows at once or on
 * Commit. Show picks _editing or the placeholder for the text element, so code that changes either
 * calls it afterwards. Focus, blur, submit and pointer-up events drive the selection flag and the
 * delayed commit.
 */
#include "engine/uitk/TextField.h"

#include "engine/ui/RichText.h"

namespace Engine::UIElements {

TextField::TextField(std::string label) : BaseField<std::string>(std::move(label), std::string()) {
    AddToClassList(ussClassName);
    _input = std::make_shared<VisualElement>();
    _input->AddToClassList(inputUssClassName);
    // Events land on the field itself.
    _input->SetPickingMode(PickingMode::Ignore);
    _textElement = std::make_shared<TextElement>();
    // Typed tags must show as typed instead of being stripped.
    _textElement->SetEnableRichText(false);
    _textElement->SetPickingMode(PickingMode::Ignore);
    _input->HierarchyAdd(_textElement);
    HierarchyAdd(_input);
}

void TextField::SetPlaceholder(std::string text) {
    _placeholder = std::move(text);
    Show();
}

void TextField::SetHidePlaceholderOnFocus(bool hide) {
    _hidePlaceholderOnFocus = hide;
    Show();
}

bool TextField::isShowingPlaceholder() const noexcept {
    return _editing.empty() && !_placeholder.empty() && !(_hidePlaceholderOnFocus && HasFocus());
}

void TextField::Show() { _textElement->SetText(isShowingPlaceholder() ? _placeholder : _editing); }

void TextField::SetValueWithoutNotify(std::string next) {
    BaseField<std::string>::SetValueWithoutNotify(std::move(next));
    // Read back from the field instead of from next, so the edited text matches what was stored; a
    // pending edit is dropped.
    _editing = value();
    Show();
}

void TextField::SetEditingText(std::string text) {
    if (_readOnly) return;
    if (_maxLength >= 0 && Engine::RichText::CountCharacters(text) > static_cast<std::size_t>(_maxLength)) {
        std::size_t points = 0, cut = 0;
        for (; cut < text.size(); ++cut) {
            // Counts only bytes that start a UTF-8 character and stops at the first one over the
            // limit: with a limit of 2, "aéb" is cut after byte 3, keeping "aé" whole.
            if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && points++ == static_cast<std::size_t>(_maxLength)) break;
        }
        text.resize(cut);
    }
    _editing = std::move(text);
    _allSelected = false;
    const auto keep = self(); // a change handler may drop this field
    if (!_delayed) {
        std::string v = _editing;
        SetValue(std::move(v));
    }
    // A change handler may have set another value, so show whatever _editing holds now.
    Show();
}

// A full selection is replaced by the typed text; otherwise the text is appended.
void TextField::Type(std::string_view typed) { SetEditingText((_allSelected ? std::string() : _editing) + std::string(typed)); }

void TextField::Commit() {
    if (_editing == value()) return;
    std::string v = _editing;
    SetValue(std::move(v));
}

void TextField::ExecuteDefaultAction(EventBase& event) {
    const void* type = event.eventType();
    if (type == FocusEvent::TypeId()) {
        _allSelected = _selectAllOnFocus && !_editing.empty();
        Show();
    } else if (type == BlurEvent::TypeId()) {
        _allSelected = false;
        if (_delayed) Commit();
        Show();
    } else if (type == NavigationSubmitEvent::TypeId()) {
        if (_delayed) Commit();
    } else if (type == PointerUpEvent::TypeId()) {
        if (_selectAllOnMouseUp && !_editing.empty()) _allSelected = true;
    }
}

void TextField::DescribeForDump(std::string& out) const {
    out += " value=\"" + value() + "\"";
    if (_editing != value()) out += " editing=\"" + _editing + "\"";
    if (isShowingPlaceholder()) out += " placeholder=\"" + _placeholder + "\"";
}

} // namespace Engine::UIElements
