#pragma once
// A text label with rich-text markup. Nothing is drawn: the label keeps its text, colours and size, and
// measures text with fixed-advance metrics (every character advances half the font size, a line is 1.2
// times the font size high), so layouts and tests get sizes that follow from the text alone.
//
// Markup: tags of the label's own set, written "<name>", "<name=value>", "<name=\"value\">" or "</name>"
// (names ignore case), are taken out of what is shown: b, i, u, s, color, alpha, size, gradient, mark,
// font, cspace, lowercase, uppercase. Anything else in angle brackets is shown as written.
//
// Characters are what a reader counts as one: extended grapheme clusters of the UTF-8 text (a letter
// with its combining marks, a flag, an emoji sequence), as ICU segments them; a line break ("\n",
// "\r\n") starts a new line. Margins add to the preferred size. A label always has a rectangle: one is
// added to its object when the label is made.
//
// The style values (font style, alignment, gradient preset, font and sprite set names) are kept for the
// game to read; only margins and the font size change a measured size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"

namespace Engine {

enum class FontStyles : uint32_t {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
};
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(FontStyles styles, FontStyles style) {
    return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(style)) != 0;
}

// A named four-corner colour gradient for a label's glyphs.
struct TextColorGradient {
    std::string name;
    Color topLeft{1.0f, 1.0f, 1.0f, 1.0f};
    Color topRight{1.0f, 1.0f, 1.0f, 1.0f};
    Color bottomLeft{1.0f, 1.0f, 1.0f, 1.0f};
    Color bottomRight{1.0f, 1.0f, 1.0f, 1.0f};
    friend bool operator==(const TextColorGradient&, const TextColorGradient&) = default;
};

class RichText final : public Behaviour, public ILayoutElement {
public:
    static constexpr float kAdvance = 0.5f;    // of the font size, per character
    static constexpr float kLineHeight = 1.2f; // of the font size, per line

    RichText();
    RichText(const RichText&) = default;

    const std::string& text() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The text as shown: the label's tags taken out.
    std::string parsedText() const { return StripTags(_text); }
    // Characters shown.
    int characterCount() const { return static_cast<int>(CountCharacters(parsedText())); }

    // The vertex colour of the text; alpha is its alpha channel.
    Color color() const noexcept { return _color; }
    // ArgumentException for a channel that is not finite.
    void SetColor(Color color);
    float alpha() const noexcept { return _color.a; }
    void SetAlpha(float alpha);
    // The colour of the glyphs' face in the text's material, white until set.
    Color faceColor() const noexcept { return _faceColor; }
    void SetFaceColor(Color color);

    FontStyles fontStyle() const noexcept { return _fontStyle; }
    void SetFontStyle(FontStyles style) noexcept { _fontStyle = style; }
    TextAnchor alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor alignment) noexcept { _alignment = alignment; }
    // The preset the glyphs are coloured with, none by default.
    const std::optional<TextColorGradient>& colorGradientPreset() const noexcept { return _gradient; }
    void SetColorGradientPreset(std::optional<TextColorGradient> gradient) { _gradient = std::move(gradient); }
    const std::string& font() const noexcept { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    const std::string& spriteAsset() const noexcept { return _spriteAsset; }
    void SetSpriteAsset(std::string spriteAsset) { _spriteAsset = std::move(spriteAsset); }
    // Left, top, right, bottom; ArgumentException for a value that is not finite.
    Vector4 margin() const noexcept { return _margin; }
    void SetMargin(Vector4 margin);
    // How many characters are drawn from the start; 0 or more (ArgumentOutOfRangeException otherwise).
    int32_t maxVisibleCharacters() const noexcept { return _maxVisible; }
    void SetMaxVisibleCharacters(int32_t count);
    int32_t visibleCharacterCount() const { return characterCount() < _maxVisible ? characterCount() : _maxVisible; }

    float fontSize() const noexcept { return _fontSize; }
    // ArgumentOutOfRangeException unless above 0 and finite.
    void SetFontSize(float size);

    // The size this text (markup allowed) takes at the label's font size; (0, 0) for an empty text.
    Vector2 GetPreferredValues(std::string_view text) const;
    Vector2 preferredSize() const { return GetPreferredValues(_text); }

    // As a layout element (priority 0): the preferred size; no minimum or flexible size.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return preferredSize().x; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override { return preferredSize().y; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // The label's rectangle (the one on its object).
    RectTransform& rectTransform() const;

    // The shown text of a markup, and how many characters (grapheme clusters) a text has.
    static std::string StripTags(std::string_view markup);
    static std::size_t CountCharacters(std::string_view utf8) noexcept;
    // The byte offset at which each character of a text starts, in order, into `starts` (cleared first).
    static void CharacterStarts(std::string_view utf8, std::vector<std::size_t>& starts);
    // Length in bytes of the label tag starting at `at` (a '<'), or 0 when none starts there.
    static std::size_t TagLengthAt(std::string_view markup, std::size_t at) noexcept;

protected:
    void OnComponentCreated() override;

private:
    std::string _text;
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    Color _faceColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _fontSize = 36.0f;
    FontStyles _fontStyle = FontStyles::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    std::optional<TextColorGradient> _gradient;
    std::string _font;
    std::string _spriteAsset;
    Vector4 _margin;
    int32_t _maxVisible = 99999;
};

} // namespace Engine
