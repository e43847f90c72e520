/*
 * Shows one word and swaps its variants, with _shownString recording what the label displays and
 * _shouldShowWord carrying BuildWord's answer to RefreshWord. BuildWord picks the text and, for a
 * new word, puts it on the label; for a refresh it leaves that to the routine, which first lets
 * the old letters go. Awake has to store the template's look before OnEnable restores it, because
 * a pooled label comes back with whatever the previous word left on it.
 */
#include "game/voice/suggestions/text/VoiceSuggestionWordTextHandler.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

namespace {

bool IsObject(const SuggestionContext& context) {
    return context.Entity != Entity::World && !context.Entity.Has<::Verrin::Entities::Components::UserComponent>();
}

} // namespace

VoiceSuggestionWordTextHandler::VoiceSuggestionWordTextHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<VoiceSuggestionWordTextHandler>(
                                        &VoiceSuggestionWordTextHandler::CopyFields),
                                    true);
    (void)registered;
}

void VoiceSuggestionWordTextHandler::CopyFields(const VoiceSuggestionWordTextHandler& from, VoiceSuggestionWordTextHandler& to) {
    to._globalGradient = from._globalGradient;
}

void VoiceSuggestionWordTextHandler::Awake() {
    if (const Engine::RichText* text = _text.Get()) {
        _templateStyle = text->fontStyle();
        _templateGradient = text->colorGradientPreset();
        _templateSize = text->rectTransform().sizeDelta();
    }
}

void VoiceSuggestionWordTextHandler::OnEnable() {
    _randomIndex = static_cast<int32_t>(Engine::Random::NextUInt());
    _wordString.clear();
    // Emptied so that the first variant after a reuse is not taken for the one already on show.
    _shownString.clear();
    _shouldShowWord = false;
    _word.reset();
    if (_tween.IsActive()) _tween.Kill();
    Engine::RichText* text = _text.Get();
    if (text == nullptr) return;
    text->SetText({});
    text->SetAlpha(1.0f);
    text->SetFontStyle(_templateStyle);
    text->SetColorGradientPreset(_templateGradient);
    text->rectTransform().SetSizeDelta(_templateSize);
}

void VoiceSuggestionWordTextHandler::StartDisappearing() {
    _shownString.clear();
    if (Engine::TextAnimation* animation = _textAnimation.Get()) animation->StartDisappearingText();
}

void VoiceSuggestionWordTextHandler::BuildWord(const WordPtr& word, const SuggestionContext& context, bool newWord) {
    _word = word;
    _context = context;
    Engine::RichText* text = _text.Get();
    Engine::TextAnimation* animation = _textAnimation.Get();
    if (word == nullptr || text == nullptr || animation == nullptr) {
        _shouldShowWord = false;
        return;
    }
    // A chance of 0.25 passes for draws below 0.25.
    if (word->Chance > Engine::Random::value()) {
        _shouldShowWord = true;
        _wordString = word->GenerateVariant(context, _randomIndex);
        if (!IsObject(context)) {
            text->SetColorGradientPreset(_globalGradient);
            text->SetFontStyle(Engine::FontStyles::Bold);
        }
        // False here means that nothing has to change, not that the word is hidden: RefreshWord
        // returns on it and the label stays as it is. An empty variant on an empty label ends here
        // too.
        if (_wordString == _shownString) {
            _shouldShowWord = false;
        } else if (newWord) {
            text->rectTransform().SetSizeDelta(text->GetPreferredValues(_wordString));
            animation->ShowText(_wordString);
            _shownString = _wordString;
        }
        return;
    }
    _tween = Engine::Tweens::SizeDelta(text->rectTransform(), HiddenSize, ResizeDuration);
    _shouldShowWord = false;
    // This also empties _shownString, so the same variant counts as new the next time the chance
    // passes.
    StartDisappearing();
}

void VoiceSuggestionWordTextHandler::StartRefreshWord(const WordPtr& word, const SuggestionContext& context) {
    StartRoutine(RefreshWord(word, context));
}

// Word and context are taken by value because the routine outlives the call that started it, and
// references could dangle across the waits.
Engine::Routine VoiceSuggestionWordTextHandler::RefreshWord(WordPtr word, SuggestionContext context) {
    // Read first, since BuildWord and StartDisappearing can both empty _shownString.
    const bool hadText = !_shownString.empty();
    ++_randomIndex;
    BuildWord(word, context, false);
    if (!_shouldShowWord) co_return;
    Engine::RichText* text = _text.Get();
    if (text == nullptr) co_return;
    StartDisappearing();
    _tween = Engine::Tweens::SizeDelta(text->rectTransform(), text->GetPreferredValues(_wordString), ResizeDuration);
    if (hadText) {
        Engine::TextAnimation* animation = nullptr;
        while ((animation = _textAnimation.Get()) != nullptr && animation->anyLetterVisible())
            co_yield Common::VerrinTime::WaitForNextFrame();
    }
    // The label or the animation may have been destroyed during the wait, so both handles are read
    // again.
    text = _text.Get();
    Engine::TextAnimation* animation = _textAnimation.Get();
    if (text == nullptr || animation == nullptr) co_return;
    // Made transparent before the new text is set, so the text does not show at full alpha ahead
    // of its fade.
    text->SetAlpha(0.0f);
    _tween = Engine::Tweens::TextFade(*text, 1.0f, FadeInDuration);
    animation->ShowText(AppearOpen + _wordString + AppearClose);
    // Stored without the appearance tags, because BuildWord compares it with a bare variant.
    _shownString = _wordString;
}

void VoiceSuggestionWordTextHandler::StopRefreshWord() {
    // A routine still waiting for the old letters to go would otherwise resume and show the new
    // text.
    StopAllRoutines();
    if (_tween.IsActive()) _tween.Kill(false);
    _tween = {};
    StartDisappearing();
}

} // namespace Verrin::WildWeave::Voice
