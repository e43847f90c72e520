#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

constexpr std::array<std::string_view, 13> kLabelTags{"b",    "i",    "u",      "s",         "color",    "alpha", "size",
                                                      "gradient", "mark", "font", "cspace", "lowercase", "uppercase"};

bool IsLabelTag(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(kLabelTags.begin(), kLabelTags.end(), lower) != kLabelTags.end();
}

bool Finite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

} // namespace

RichText::RichText() {
    static const bool registered = (ComponentTypes::Register<RichText>(), true);
    (void)registered;
}

void RichText::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

RectTransform& RichText::rectTransform() const {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) throw NullReferenceException("The text '" + sceneObject().name() + "' has no rectangle.");
    return *rect;
}

void RichText::SetColor(Color color) {
    if (!Finite(color)) throw ArgumentException("A text colour must have finite channels.", "color");
    _color = color;
}

void RichText::SetAlpha(float alpha) {
    if (!std::isfinite(alpha)) throw ArgumentException("A text's alpha must be finite.", "alpha");
    _color.a = alpha;
}

void RichText::SetFaceColor(Color color) {
    if (!Finite(color)) throw ArgumentException("A face colour must have finite channels.", "color");
    _faceColor = color;
}

void RichText::SetFontSize(float size) {
    if (!std::isfinite(size) || size <= 0.0f)
        throw ArgumentOutOfRangeException("fontSize", "A font size must be a finite number above 0.");
    _fontSize = size;
}

std::size_t RichText::TagLengthAt(std::string_view markup, std::size_t at) noexcept {
    if (at >= markup.size() || markup[at] != '<') return 0;
    const std::size_t close = markup.find('>', at + 1);
    if (close == std::string_view::npos) return 0;
    std::size_t nameStart = at + 1;
    if (nameStart < close && markup[nameStart] == '/') ++nameStart;
    std::size_t nameEnd = nameStart;
    while (nameEnd < close && std::isalpha(static_cast<unsigned char>(markup[nameEnd]))) ++nameEnd;
    if (nameEnd == nameStart) return 0;
    // A name ends the tag or is followed by its value.
    if (nameEnd != close && markup[nameEnd] != '=') return 0;
    if (!IsLabelTag(markup.substr(nameStart, nameEnd - nameStart))) return 0;
    return close - at + 1;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string shown;
    shown.reserve(markup.size());
    for (std::size_t i = 0; i < markup.size();) {
        if (const std::size_t tag = TagLengthAt(markup, i); tag != 0) {
            i += tag;
            continue;
        }
        shown.push_back(markup[i]);
        ++i;
    }
    return shown;
}

std::size_t RichText::CountCharacters(std::string_view utf8) noexcept {
    std::size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

Vector2 RichText::GetPreferredValues(std::string_view text) const {
    const std::string shown = StripTags(text);
    if (shown.empty()) return Vector2(0.0f, 0.0f);
    std::size_t widest = 0, lines = 0, start = 0;
    while (true) {
        const std::size_t end = shown.find('\n', start);
        const std::string_view line = std::string_view(shown).substr(start, end == std::string::npos ? std::string::npos : end - start);
        widest = std::max(widest, CountCharacters(line));
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return Vector2(static_cast<float>(widest) * kAdvance * _fontSize, static_cast<float>(lines) * kLineHeight * _fontSize);
}

} // namespace Engine
