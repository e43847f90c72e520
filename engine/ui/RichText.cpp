/*
 * Recognises the label's own tags, splits UTF-8 text into characters and measures text from its
 * character and line counts alone. One scan decides what a tag is, both for stripping here and for
 * the text animation, so the two agree on what the label hides. Measuring strips the markup first,
 * then counts the characters of each line. Counts and character offsets come from one helper,
 * which turns to ICU only when the text is not plain ASCII. The setters check a value before
 * storing it, so a call that throws leaves the old one in place.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Kept in lower case because IsLabelTag lowers the tag before comparing; an entry with a capital
// would never match. Nor would one with a digit or hyphen, since TagLengthAt ends a name at the
// first non-letter.
constexpr std::array<std::string_view, 13> kLabelTags{"b",    "i",    "u",      "s",         "color",    "alpha", "size",
                                                      "gradient", "mark", "font", "cspace", "lowercase", "uppercase"};

bool IsLabelTag(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values, so the bytes go in as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(kLabelTags.begin(), kLabelTags.end(), lower) != kLabelTags.end();
}

// A character break iterator per thread, opened once; null when ICU cannot open one.
UBreakIterator* CharacterBreaks() {
    // Closes the iterator when its thread ends. A failed open is not tried again on that thread,
    // which then stays on the fallback of one character per code point.
    struct Holder {
        UBreakIterator* breaks = nullptr;
        Holder() {
            UErrorCode status = U_ZERO_ERROR;
            breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
            if (U_FAILURE(status)) breaks = nullptr;
        }
        ~Holder() {
            if (breaks != nullptr) ubrk_close(breaks);
        }
    };
    thread_local Holder holder;
    return holder.breaks;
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

// Alpha only has to be finite; nothing clamps it to 0..1.
void RichText::SetAlpha(float alpha) {
    if (!std::isfinite(alpha)) throw ArgumentException("A text's alpha must be finite.", "alpha");
    _color.a = alpha;
}

void RichText::SetFaceColor(Color color) {
    if (!Finite(color)) throw ArgumentException("A face colour must have finite channels.", "color");
    _faceColor = color;
}

void RichText::SetFontSize(float size) {
    // NaN compares false with 0, so the second test alone would let it through.
    if (!std::isfinite(size) || size <= 0.0f)
        throw ArgumentOutOfRangeException("fontSize", "A font size must be a finite number above 0.");
    _fontSize = size;
}

// Finds the closing '>' first, then wants a run of letters that reaches it or an '='. "<b>" gives
// 3 and "</b>" gives 4, while "<shake a=1>" gives 0 because a space follows the name.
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

// A '<' that opens no label tag is copied as a single byte and the scan resumes right after it, so
// "<<b>x" becomes "<x".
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

namespace {
// Calls `onStart` with the byte offset of every character of `utf8`.
template <class OnStart>
void ForEachCharacter(std::string_view utf8, OnStart onStart) {
    // Plain ASCII breaks between every pair of bytes but CR LF; only the rest needs ICU.
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        // A "\r\n" pair is one character that starts at its '\r': "a\r\nb" reports 0, 1 and 3.
        for (std::size_t i = 0; i < utf8.size(); ++i)
            if (!(utf8[i] == '\n' && i > 0 && utf8[i - 1] == '\r')) onStart(i);
        return;
    }
    // The whole thread shares this iterator, so `onStart` must not segment another text: that
    // would point the iterator elsewhere in the middle of the loop.
    UBreakIterator* breaks = CharacterBreaks();
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (breaks != nullptr && U_SUCCESS(status)) ubrk_setUText(breaks, text, &status);
    if (breaks == nullptr || U_FAILURE(status)) {
        // ICU unavailable: one character per code point.
        for (std::size_t i = 0; i < utf8.size(); ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) onStart(i);
    } else {
        // Positions in a UTF-8 UText are byte offsets. The last boundary is the end of the text,
        // where no character starts, so it is not reported.
        for (int32_t at = ubrk_first(breaks); at != UBRK_DONE && static_cast<std::size_t>(at) < utf8.size(); at = ubrk_next(breaks))
            onStart(static_cast<std::size_t>(at));
    }
    if (text != nullptr) utext_close(text);
}
} // namespace

std::size_t RichText::CountCharacters(std::string_view utf8) noexcept {
    std::size_t count = 0;
    ForEachCharacter(utf8, [&](std::size_t) { ++count; });
    return count;
}

void RichText::CharacterStarts(std::string_view utf8, std::vector<std::size_t>& starts) {
    starts.clear();
    ForEachCharacter(utf8, [&](std::size_t at) { starts.push_back(at); });
}

void RichText::SetMargin(Vector4 margin) {
    if (!std::isfinite(margin.x) || !std::isfinite(margin.y) || !std::isfinite(margin.z) || !std::isfinite(margin.w))
        throw ArgumentException("A text's margins must be finite.", "margin");
    _margin = margin;
}

void RichText::SetMaxVisibleCharacters(int32_t count) {
    if (count < 0) throw ArgumentOutOfRangeException("count", "The visible characters cannot be fewer than 0.");
    _maxVisible = count;
}

// The widest line sets the width and the number of lines the height. At size 36 with no margins,
// "ab\ncde" is 3 * 0.5 * 36 = 54 wide and 2 * 1.2 * 36 = 86.4 high. Text made of tags alone
// returns (0, 0), without the margins.
Vector2 RichText::GetPreferredValues(std::string_view text) const {
    const std::string shown = StripTags(text);
    if (shown.empty()) return Vector2(0.0f, 0.0f);
    std::size_t widest = 0, lines = 0, start = 0;
    while (true) {
        const std::size_t end = shown.find('\n', start);
        std::string_view line = std::string_view(shown).substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Left in, the '\r' of a "\r\n" break would count as a character and widen the line by
        // half the font size.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        widest = std::max(widest, CountCharacters(line));
        ++lines;
        // Tested after the line is counted, so what follows the last '\n' is a line even when
        // empty: "ab\n" has two.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return Vector2(static_cast<float>(widest) * kAdvance * _fontSize + _margin.x + _margin.z,
                   static_cast<float>(lines) * kLineHeight * _fontSize + _margin.y + _margin.w);
}

} // namespace Engine
