/*
 * Turns markup into a list of letters and effect ranges, then shows or hides the letters one at a
 * time as frames pass. ShowText parses the markup, hands the label its share and starts the
 * typing; Update does all the later work, driven by a phase, the index of the next letter and a
 * clock of time owed. Parsing first makes one letter per code point and then merges them into
 * whole characters, moving the effect ranges along. Listeners run in the middle of an update and
 * may call back into the animation, so a generation number tells the running update that its
 * letters were replaced.
 */
#include "engine/ui/TextAnimation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RichText.h"

namespace Engine {

namespace {

// Repeated subtraction can leave the clock a hair below 0 when a letter is due; without this slack
// the letter would slip to the next frame.
constexpr float kTimeTolerance = 1e-6f;

struct KnownTag {
    std::string_view name;
    TextEffectKind kind;
};
constexpr std::array<KnownTag, 3> kTags{{{"shake", TextEffectKind::Behaviour},
                                         {"fade", TextEffectKind::Appearance},
                                         {"vertexp", TextEffectKind::Appearance}}};

// The kind must match as well as the name, so "{shake}" and "<fade>" are not effects. Unlike the
// label's tags, these names are case-sensitive.
const KnownTag* FindTag(std::string_view name, TextEffectKind kind) {
    for (const KnownTag& t : kTags)
        if (t.name == name && t.kind == kind) return &t;
    return nullptr;
}

// One code point from `text` at `at`; malformed bytes read as U+FFFD, one byte each.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
    // `at` must lie inside the text. Every path sets `length` to at least 1, which keeps the
    // caller's scan moving.
    const auto c = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t value = 0;
    if (c < 0x80) {
        length = 1;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        value = c & 0x07;
    } else {
        length = 1;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text gives up its lead byte alone.
    if (at + extra >= text.size()) {
        length = 1;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29
        // is 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    length = static_cast<std::size_t>(extra) + 1;
    return value;
}

std::string_view Unquote(std::string_view v) {
    // The size test stops a lone quote from serving as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

bool ReadFloat(std::string_view text, float& out) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number, so "0.4s" fails. `out` is written only on success, which
    // is how an unreadable parameter keeps its default.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// A tag's inside: "name a=1 b" or "/name". False unless the name is one of `kind`'s.
bool ReadTag(std::string_view inside, TextEffectKind kind, bool& closing, TextEffect& effect) {
    closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    // find gives npos when there is no space; min turns that into the end of the text.
    const std::size_t nameEnd = std::min(inside.find(' '), inside.size());
    const KnownTag* tag = FindTag(inside.substr(0, nameEnd), kind);
    if (tag == nullptr) return false;
    effect = TextEffect{};
    effect.tag = std::string(tag->name);
    effect.kind = kind;
    // A closing tag holds its name and nothing else: "/fade" passes, "/fade d=1" does not and is
    // shown as text.
    if (closing) return nameEnd == inside.size();
    std::size_t at = nameEnd;
    while (at < inside.size()) {
        while (at < inside.size() && inside[at] == ' ') ++at;
        if (at >= inside.size()) break;
        const std::size_t end = std::min(inside.find(' ', at), inside.size());
        const std::string_view word = inside.substr(at, end - at);
        const std::size_t eq = word.find('=');
        // A word without '=' becomes a key with an empty value, since substr accepts npos as its
        // length.
        const std::string_view key = word.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(word.substr(eq + 1));
        effect.parameters.emplace_back(std::string(key), std::string(value));
        at = end;
    }
    return true;
}

// Keys that mean nothing to the effect pass without a log entry and stay readable in `parameters`.
void ReadParameters(TextEffect& e) {
    for (const auto& [key, value] : e.parameters) {
        bool ok = true;
        if (e.tag == "shake" && key == "a") ok = ReadFloat(value, e.amplitude);
        else if (e.kind == TextEffectKind::Appearance && key == "d") ok = ReadFloat(value, e.duration) && e.duration >= 0.0f;
        else if (e.tag == "vertexp" && key == "bot") {
            ok = value == "true" || value == "false";
            if (ok) e.fromBottom = value == "true";
        }
        if (!ok) {
            // ReadFloat has already stored a negative duration by the time the range test rejects
            // it, so the default has to be put back here.
            if (e.duration < 0.0f) e.duration = TextEffect{}.duration;
            Log::Error("Text effect '" + e.tag + "': '" + key + "=" + value + "' is not a valid value; the default is used.");
        }
    }
}

} // namespace

TextAnimation::TextAnimation() {
    static const bool registered = (ComponentTypes::Register<TextAnimation>(), true);
    (void)registered;
}

// Copies the settings only. The copy starts idle, with no letters, effects or listeners of its
// own.
TextAnimation::TextAnimation(const TextAnimation& other)
    : SceneComponent(other), _wait(other._wait), _unscaled(other._unscaled) {}

void TextAnimation::SetWaitPerCharacter(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw ArgumentOutOfRangeException("seconds", "The wait per character must be a finite number of seconds, 0 or more.");
    _wait = seconds;
}

// Appends to `_letters` and `_effects`, so the caller clears both first. Label tags go to
// `labelText` but not to `plain`, animation tags to neither, and everything else to both.
void TextAnimation::Parse(std::string_view markup, std::string& labelText) {
    // Indices, because adding an effect can move the elements of `_effects`.
    std::vector<std::size_t> open; // indices into _effects still open
    std::string plain;             // the shown text: both kinds of tag taken out
    std::vector<std::size_t> pointStarts;
    auto handle = [&](bool closing, TextEffect&& effect) {
        const auto here = static_cast<int32_t>(_letters.size());
        if (!closing) {
            effect.firstCharacter = here;
            effect.endCharacter = -1;
            ReadParameters(effect);
            open.push_back(_effects.size());
            _effects.push_back(std::move(effect));
            return;
        }
        // Searches from the latest opened effect and passes over other tags, so ranges may
        // overlap: in "{fade}<shake>ab{/fade}cd</shake>" fade covers 0..2 and shake 0..4, ends
        // excluded.
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (_effects[*it].tag != effect.tag) continue;
            _effects[*it].endCharacter = here;
            // A reverse iterator's base is one element further on, hence the step before
            // converting.
            open.erase(std::next(it).base());
            return;
        }
    };
    for (std::size_t i = 0; i < markup.size();) {
        const char c = markup[i];
        if (c == '<') {
            if (const std::size_t tag = RichText::TagLengthAt(markup, i); tag != 0) {
                labelText.append(markup.substr(i, tag));
                i += tag;
                continue;
            }
            const std::size_t close = markup.find('>', i + 1);
            bool closing = false;
            TextEffect effect;
            if (close != std::string_view::npos &&
                ReadTag(markup.substr(i + 1, close - i - 1), TextEffectKind::Behaviour, closing, effect)) {
                handle(closing, std::move(effect));
                i = close + 1;
                continue;
            }
        } else if (c == '{') {
            const std::size_t close = markup.find('}', i + 1);
            bool closing = false;
            TextEffect effect;
            if (close != std::string_view::npos &&
                ReadTag(markup.substr(i + 1, close - i - 1), TextEffectKind::Appearance, closing, effect)) {
                handle(closing, std::move(effect));
                i = close + 1;
                continue;
            }
        }
        // A bracket that opened no tag arrives here as an ordinary letter, and only that one
        // character is consumed, so a tag inside the rejected stretch is still found.
        std::size_t length = 1;
        const char32_t letter = Decode(markup, i, length);
        labelText.append(markup.substr(i, length));
        _letters.push_back(Letter{letter});
        pointStarts.push_back(plain.size());
        plain.append(markup.substr(i, length));
        i += length;
    }
    for (std::size_t index : open) _effects[index].endCharacter = static_cast<int32_t>(_letters.size());
    GroupIntoCharacters(plain, pointStarts);
}

// Maps each code point to its character, then rewrites the effect ranges through that map. For
// "e", a combining accent and "a", `pointStarts` is {0, 1, 3}, the characters start at {0, 3} and
// `clusterOf` is {0, 0, 1}.
void TextAnimation::GroupIntoCharacters(const std::string& plain, const std::vector<std::size_t>& pointStarts) {
    // Letters were read one per code point; a letter is a whole character (grapheme cluster).
    std::vector<std::size_t> starts;
    RichText::CharacterStarts(plain, starts);
    const std::size_t points = _letters.size();
    std::vector<int32_t> clusterOf(points);
    std::vector<Letter> letters;
    letters.reserve(starts.size());
    for (std::size_t c = 0, p = 0; c < starts.size(); ++c) {
        const std::size_t end = c + 1 < starts.size() ? starts[c + 1] : plain.size();
        Letter letter{_letters[p].character};
        letter.text = plain.substr(starts[c], end - starts[c]);
        while (p < points && pointStarts[p] < end) clusterOf[p++] = static_cast<int32_t>(c);
        letters.push_back(std::move(letter));
    }
    // Equal counts mean one code point per character, so the effect ranges already hold and only
    // the texts are missing.
    if (letters.size() == points) {
        for (std::size_t i = 0; i < points; ++i) _letters[i].text = std::move(letters[i].text);
        return;
    }
    const auto clusters = static_cast<int32_t>(letters.size());
    for (TextEffect& e : _effects) {
        // An effect that opens after the last code point has no entry in the map and starts at the
        // end.
        const int32_t first = e.firstCharacter < static_cast<int32_t>(points) ? clusterOf[static_cast<std::size_t>(e.firstCharacter)] : clusters;
        // Maps the last covered code point and adds one, so an effect that touches part of a
        // character covers all of it: code points 1..2 above become character 0..1.
        const int32_t end = e.endCharacter <= 0 ? 0 : clusterOf[static_cast<std::size_t>(e.endCharacter - 1)] + 1;
        e.firstCharacter = first;
        e.endCharacter = std::max(first, end);
    }
    _letters = std::move(letters);
}

void TextAnimation::ShowText(std::string_view markup) {
    RichText* label = GetComponent<RichText>();
    // Checked before anything changes, so a throw leaves the current text and its typing as they
    // were.
    if (label == nullptr)
        throw InvalidOperationException("The text animation on '" + sceneObject().name() + "' has no RichText to show.");
    ++_generation;
    _letters.clear();
    _effects.clear();
    std::string labelText;
    Parse(markup, labelText);
    label->SetText(std::move(labelText));
    _next = 0;
    _clock = 0.0f;
    _phase = _letters.empty() ? Phase::Idle : Phase::Typing;
}

void TextAnimation::StartDisappearingText() {
    // Called before the first letter has shown, this cancels the typing and the text stays hidden.
    if (!anyLetterVisible()) {
        _phase = Phase::Idle;
        return;
    }
    _phase = Phase::Disappearing;
    _next = 0;
    _clock = 0.0f;
}

int32_t TextAnimation::visibleLetterCount() const noexcept {
    return static_cast<int32_t>(std::count_if(_letters.begin(), _letters.end(), [](const Letter& l) { return l.visible; }));
}

bool TextAnimation::IsLetterVisible(int32_t index) const {
    if (index < 0 || index >= letterCount())
        throw ArgumentOutOfRangeException("index", "There is no letter " + std::to_string(index) + " in the text.");
    return _letters[static_cast<std::size_t>(index)].visible;
}

// The discarded call is there for its range check, which throws on a bad index.
char32_t TextAnimation::LetterAt(int32_t index) const {
    (void)IsLetterVisible(index);
    return _letters[static_cast<std::size_t>(index)].character;
}

const std::string& TextAnimation::LetterText(int32_t index) const {
    (void)IsLetterVisible(index);
    return _letters[static_cast<std::size_t>(index)].text;
}

float TextAnimation::LetterAppearance(int32_t index) const {
    if (!IsLetterVisible(index)) return 0.0f;
    const Letter& letter = _letters[static_cast<std::size_t>(index)];
    float progress = 1.0f;
    for (const TextEffect& e : _effects) {
        if (e.kind != TextEffectKind::Appearance || index < e.firstCharacter || index >= e.endCharacter) continue;
        // A duration of 0 counts as complete at once and avoids dividing by zero.
        const float p = e.duration <= 0.0f ? 1.0f : std::clamp(letter.shownFor / e.duration, 0.0f, 1.0f);
        progress = std::min(progress, p);
    }
    return progress;
}

void TextAnimation::Reveal(std::size_t index) {
    Letter& letter = _letters[index];
    letter.visible = true;
    letter.shownFor = 0.0f;
    // Comes last: the listeners see the letter as visible, and one that calls ShowText replaces
    // `_letters`, after which `letter` must not be used.
    _onCharacterVisible.InvokeGuarded([this](const std::exception& e) { Log::Exception(e, this); }, letter.character);
}

void TextAnimation::Update() {
    const float dt = _unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Runs before the idle test, so letters go on appearing after the typing ends, and before any
    // reveal, so a new letter starts at 0 and not at `dt`.
    for (Letter& l : _letters)
        if (l.visible) l.shownFor += dt;
    if (_phase == Phase::Idle) return;
    _clock += dt;
    const uint32_t generation = _generation;
    // One frame can handle several letters. With a wait of 0.03 and a first frame of 0.1, letters
    // show at clock values 0.1, 0.07, 0.04 and 0.01, and the -0.02 left over delays the fifth. A
    // wait of 0 ignores the clock and runs to the end.
    while (_generation == generation && _phase != Phase::Idle && _next < _letters.size() &&
           (_wait <= 0.0f || _clock >= -kTimeTolerance)) {
        if (_phase == Phase::Typing) {
            // `_next` moves on before the listeners run, so the 0 that StartDisappearingText sets
            // from inside one is not overwritten.
            Reveal(_next++);
        } else {
            Letter& l = _letters[_next++];
            if (!l.visible) continue; // never shown: takes no time to hide
            l.visible = false;
            l.shownFor = 0.0f;
        }
        _clock -= _wait;
    }
    // A listener showed new text, whose phase ShowText has already set; the test below belongs to
    // the old pass.
    if (_generation != generation) return;
    // Disappearing ends with the last visible letter, so a text stopped after 3 of 10 letters does
    // not have to pass the other 7.
    if (_next >= _letters.size() || (_phase == Phase::Disappearing && !anyLetterVisible())) _phase = Phase::Idle;
}

} // namespace Engine
