#pragma once
// Types the text of the RichText label on its object out letter by letter, makes it disappear again, and
// keeps the animation effects its markup asks for. Nothing moves on screen: the letters' visibility, how
// far each letter's appearance has got, and the effects with their character ranges are state that the
// game and tests read.
//
// Markup taken by the animation (the rest goes to the label):
//   behaviours   "<shake a=0.01>" ... "</shake>"             the letters keep moving while shown
//   appearances  "{fade d=0.4}" ... "{/fade}",
//                "{vertexp bot=true}" ... "{/vertexp}"        how each letter comes in, over d seconds
// An effect left open runs to the end; a closing tag with nothing open is dropped. Other "{...}" is shown
// as written. A parameter that does not read as its kind (a number for a and d, true or false for bot)
// is logged and the effect keeps its default.
//
// A letter is one character as the label counts them (a grapheme cluster: a letter with its combining
// marks, an emoji sequence), so it shows and hides whole; onCharacterVisible passes its first code point.
//
// Timing: ShowText hides every letter; from the next update one letter shows every waitPerCharacter
// seconds (the first at once), each raising onCharacterVisible with it. StartDisappearingText stops the
// typing and hides the shown letters in order, at the same pace. Scaled frame time unless
// SetUseUnscaledTime. A listener's exception is logged and the typing goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

class RichText;

enum class TextEffectKind { Behaviour = 0, Appearance = 1 };

struct TextEffect {
    std::string tag; // "shake", "fade", "vertexp"
    TextEffectKind kind = TextEffectKind::Behaviour;
    // As written, in order.
    std::vector<std::pair<std::string, std::string>> parameters;
    // Shown characters covered, end excluded.
    int32_t firstCharacter = 0;
    int32_t endCharacter = 0;
    // Read values, defaults where absent or unreadable.
    float amplitude = 1.0f;   // shake: a
    float duration = 0.5f;    // appearances: d, seconds
    bool fromBottom = false;  // vertexp: bot
};

class TextAnimation final : public SceneComponent {
public:
    static constexpr float kDefaultWaitPerCharacter = 0.03f;

    TextAnimation();
    TextAnimation(const TextAnimation& other);

    // Takes the animation's markup out, gives the rest to the label and starts typing it out.
    // InvalidOperationException when the object has no RichText.
    void ShowText(std::string_view markup);
    // Hides the shown letters one by one from the first; typing stops. Nothing when none is shown.
    void StartDisappearingText();

    int32_t letterCount() const noexcept { return static_cast<int32_t>(_letters.size()); }
    int32_t visibleLetterCount() const noexcept;
    bool anyLetterVisible() const noexcept { return visibleLetterCount() > 0; }
    // ArgumentOutOfRangeException for an index outside 0..letterCount-1.
    bool IsLetterVisible(int32_t index) const;
    // A letter's first code point, and the whole of it as UTF-8.
    char32_t LetterAt(int32_t index) const;
    const std::string& LetterText(int32_t index) const;
    // 0 when hidden; while shown, how far its appearance effects have got (0..1; 1 without any).
    float LetterAppearance(int32_t index) const;
    bool isTyping() const noexcept { return _phase == Phase::Typing; }
    bool isDisappearing() const noexcept { return _phase == Phase::Disappearing; }

    const std::vector<TextEffect>& effects() const noexcept { return _effects; }

    float waitPerCharacter() const noexcept { return _wait; }
    // Seconds between letters, 0 for all at once; ArgumentOutOfRangeException when negative or not finite.
    void SetWaitPerCharacter(float seconds);
    bool useUnscaledTime() const noexcept { return _unscaled; }
    void SetUseUnscaledTime(bool value) noexcept { _unscaled = value; }

    CallbackList<void(char32_t)>& onCharacterVisible() noexcept { return _onCharacterVisible; }

    void Update() override;

private:
    enum class Phase { Idle, Typing, Disappearing };
    struct Letter {
        char32_t character = 0; // the first code point
        std::string text;
        bool visible = false;
        float shownFor = 0.0f; // seconds since it showed
    };

    void Parse(std::string_view markup, std::string& labelText);
    void GroupIntoCharacters(const std::string& plain, const std::vector<std::size_t>& pointStarts);
    void Reveal(std::size_t index);

    std::vector<Letter> _letters;
    std::vector<TextEffect> _effects;
    Phase _phase = Phase::Idle;
    std::size_t _next = 0; // the next letter to show or hide
    float _clock = 0.0f;   // time owed to the next letter
    float _wait = kDefaultWaitPerCharacter;
    bool _unscaled = false;
    uint32_t _generation = 0; // bumped by ShowText, so a listener that shows new text ends the old pass
    CallbackList<void(char32_t)> _onCharacterVisible;
};

} // namespace Engine
