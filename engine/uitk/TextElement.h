#pragma once
// An element that shows text: labels, buttons, tab headers. Its size comes from the text by the fixed
// advance metrics; with rich text on, the markup tags are taken out before measuring and for
// displayedText(); with escape sequences on, "\n", "\t" and "\\" in the text are turned into their
// characters. Bindable property "text".
#include <string>

#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

class TextElement : public VisualElement {
public:
    TextElement() = default;
    explicit TextElement(std::string text) : _text(std::move(text)) {}
    const char* typeName() const noexcept override { return "TextElement"; }

    const std::string& text() const noexcept { return _text; }
    virtual void SetText(std::string text);
    bool enableRichText() const noexcept { return _richText; }
    void SetEnableRichText(bool on);
    bool parseEscapeSequences() const noexcept { return _escapes; }
    void SetParseEscapeSequences(bool on);
    bool isSelectable() const noexcept { return _selectable; }
    void SetSelectable(bool on) noexcept { _selectable = on; }
    // The text as shown: escapes resolved, tags removed.
    std::string displayedText() const;

    Vector2 MeasureContent() const override;
    bool TryGetProperty(std::string_view property, UIValue& out) const override;
    bool TrySetProperty(std::string_view property, const UIValue& value, bool notify) override;
    void DescribeForDump(std::string& out) const override;

private:
    std::string _text;
    bool _richText = true;
    bool _escapes = false;
    bool _selectable = false;
};

class Label : public TextElement {
public:
    Label() = default;
    explicit Label(std::string text) : TextElement(std::move(text)) {}
    const char* typeName() const noexcept override { return "Label"; }
};

} // namespace Engine::UIElements
