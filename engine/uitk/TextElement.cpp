/*
 * Stores the raw text and derives the shown text from it on demand, for measuring and for dumps.
 * Setters that affect the shown text mark the layout dirty, and SetText also announces the "text"
 * property.
 */
#include "engine/uitk/TextElement.h"

#include "engine/ui/RichText.h"
#include "engine/uitk/BoxLayout.h"

namespace Engine::UIElements {

void TextElement::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    MarkLayoutDirty();
    NotifyPropertyChanged("text");
}

void TextElement::SetEnableRichText(bool on) {
    _richText = on;
    MarkLayoutDirty();
}

void TextElement::SetParseEscapeSequences(bool on) {
    _escapes = on;
    MarkLayoutDirty();
}

std::string TextElement::displayedText() const {
    std::string s;
    if (_escapes) {
        s.reserve(_text.size());
        for (std::size_t i = 0; i < _text.size(); ++i) {
            // A known pair is consumed whole, so an escaped backslash followed by n stays a
            // backslash and an n. Unknown pairs and a backslash at the end are kept as written.
            if (_text[i] == '\\' && i + 1 < _text.size()) {
                const char n = _text[i + 1];
                if (n == 'n' || n == 't' || n == '\\') {
                    s += n == 'n' ? '\n' : n == 't' ? '\t' : '\\';
                    ++i;
                    continue;
                }
            }
            s += _text[i];
        }
    } else {
        s = _text;
    }
    // Tags go last, so they are looked for in the text with its escapes already resolved.
    return _richText ? Engine::RichText::StripTags(s) : s;
}

Vector2 TextElement::MeasureContent() const {
    const std::string shown = displayedText();
    return TextMetrics::Measure(shown.data(), shown.size(), ResolvedFontSize());
}

bool TextElement::TryGetProperty(std::string_view property, UIValue& out) const {
    if (property != "text") return VisualElement::TryGetProperty(property, out);
    out = _text;
    return true;
}

bool TextElement::TrySetProperty(std::string_view property, const UIValue& value, bool notify) {
    if (property != "text") return VisualElement::TrySetProperty(property, value, notify);
    const auto* s = std::get_if<std::string>(&value);
    if (s == nullptr) return false;
    if (notify) {
        SetText(*s);
    } else if (*s != _text) {
        // Written directly because SetText would send the notification the caller declined.
        _text = *s;
        MarkLayoutDirty();
    }
    return true;
}

void TextElement::DescribeForDump(std::string& out) const {
    out += " \"";
    for (char c : displayedText()) {
        // Keeps line breaks from splitting the dump entry.
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    out += '"';
}

} // namespace Engine::UIElements
