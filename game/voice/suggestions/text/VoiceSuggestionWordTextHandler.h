#pragma once
// One word of a floating suggestion text, on an object with a RichText label and a TextAnimation.
//
// BuildWord draws against the word's chance: a shown word takes its variant for the handler's
// iteration (user and general suggestions in bold with the global gradient, object suggestions in
// the template's look) and, for a new word, is sized to its text and typed out; a word whose chance
// fails shrinks to (-0.2, -0.2) over 0.8 s, so the layout closes the gap, and disappears. A variant equal
// to the one on show changes nothing. StartRefreshWord moves the iteration on and, when the new text is
// shown, lets the old one disappear, resizes to the new one over 0.8 s and fades it in over 0.2 s with
// a vertical appearance. Each enable draws a new iteration, so a suggestion reads differently each
// time, and starts empty in the template's look (a word taken again from the pool included).
//
// Timed sequences stop when the word is disabled. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "game/voice/suggestions/VoiceSuggestionWords.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionWordTextHandler : public Common::WiredComponent<VoiceSuggestionWordTextHandler> {
public:
    static constexpr float ResizeDuration = 0.8f;
    static constexpr float FadeInDuration = 0.2f;
    static constexpr Engine::Vector2 HiddenSize{-0.2f, -0.2f};
    static constexpr const char* AppearOpen = "{vertexp bot=true}{fade d=0.4}";
    static constexpr const char* AppearClose = "{/vertexp}{/fade}";

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&VoiceSuggestionWordTextHandler::_text),
                          GetComponentAttribute(&VoiceSuggestionWordTextHandler::_textAnimation));
    }

    VoiceSuggestionWordTextHandler();
    static void CopyFields(const VoiceSuggestionWordTextHandler& from, VoiceSuggestionWordTextHandler& to);

    // Editor data: the colour gradient of user and general suggestions.
    void SetGlobalGradient(std::optional<Engine::TextColorGradient> gradient) { _globalGradient = std::move(gradient); }
    const std::optional<Engine::TextColorGradient>& GlobalGradient() const noexcept { return _globalGradient; }

    void BuildWord(const WordPtr& word, const SuggestionContext& context, bool newWord);
    void StartRefreshWord(const WordPtr& word, const SuggestionContext& context);
    // Stops the change under way (its tween killed where it stands) and lets the text disappear.
    void StopRefreshWord();

    // The text of the latest build, whether that build showed it, and the iteration it used.
    const std::string& WordString() const noexcept { return _wordString; }
    bool ShouldShowWord() const noexcept { return _shouldShowWord; }
    int32_t RandomIndex() const noexcept { return _randomIndex; }
    void SetRandomIndex(int32_t index) noexcept { _randomIndex = index; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine RefreshWord(WordPtr word, SuggestionContext context);
    void StartDisappearing();

    Engine::Handle<Engine::RichText> _text;
    Engine::Handle<Engine::TextAnimation> _textAnimation;
    std::optional<Engine::TextColorGradient> _globalGradient;
    int32_t _randomIndex = 0;
    std::string _wordString;
    // What the label shows now; empty once it has begun to disappear.
    std::string _shownString;
    bool _shouldShowWord = false;
    WordPtr _word;
    SuggestionContext _context;
    Engine::Tween _tween;

    // The template's look, given back to a word taken from the pool.
    Engine::FontStyles _templateStyle = Engine::FontStyles::Normal;
    std::optional<Engine::TextColorGradient> _templateGradient;
    Engine::Vector2 _templateSize;
};

} // namespace Verrin::WildWeave::Voice
