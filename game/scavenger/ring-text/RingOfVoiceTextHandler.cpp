/*
 * Shows one word of the voice ring and its follow-up effects. ShowWord sizes the box, swaps a
 * filtered word for red symbols and starts the text animation; a capped word is later replaced by
 * its number in a routine, and a successful one gets a delayed punch and green tint. Since words
 * are pooled, OnSpawned must undo the colour and alpha these effects leave behind.
 */
#include "game/scavenger/ring-text/RingOfVoiceTextHandler.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Regex.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/concepts/components/CappedWordComponent.h"
#include "game/scavenger/ring-text/BlurredWord.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Scavenger_Update {

namespace {

constexpr Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float EffectDuration = 1.0f;
constexpr float NumberResizeDuration = 0.8f;
constexpr float NumberFadeInDuration = 0.2f;

const Engine::Regex& RichTextTags() {
    // The lazy match stops at the first closing bracket, so "<b>hi</b>" becomes "hi" and not an
    // empty text. Built once, on first use.
    static const Engine::Regex tags("<.+?>");
    return tags;
}

void OnPhysicsStep(Engine::Tween& tween, bool eased) {
    if (eased) tween.SetEase(Engine::Ease::OutCubic);
    tween.SetUpdate(Engine::TweenTime::Physics, true);
}

} // namespace

RingOfVoiceTextHandler::RingOfVoiceTextHandler() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RingOfVoiceTextHandler>(&RingOfVoiceTextHandler::CopyFields), true);
    (void)registered;
}

void RingOfVoiceTextHandler::CopyFields(const RingOfVoiceTextHandler& from, RingOfVoiceTextHandler& to) {
    to._wordFilter = from._wordFilter;
}

void RingOfVoiceTextHandler::Awake() {
    // Remembers the authored colour before any effect changes it, for OnSpawned to restore.
    if (Engine::RichText* text = _richText.Get()) _originalColor = text->color();
}

void RingOfVoiceTextHandler::OnSpawned(bool) {
    Engine::RichText* text = _richText.Get();
    if (text == nullptr) return;
    text->SetColor(_originalColor);
    text->SetAlpha(1.0f);
}

std::string RingOfVoiceTextHandler::CreateBlurredWord(int n) { return BlurredWord(n, "0.01"); }

void RingOfVoiceTextHandler::ShowWord(const std::string& word, bool wasSuccessful) {
    Engine::RichText* text = _richText.Get();
    Engine::TextAnimation* animation = _textAnimation.Get();
    if (text == nullptr || animation == nullptr) return;

    // Measured without tags, so markup adds no width. The box is sized for the real word even when
    // symbols are shown in its place.
    const std::string plain = RichTextTags().Replace(word, "");
    text->rectTransform().SetSizeDelta(text->GetPreferredValues(plain));

    std::string shown = word;
    if (_wordFilter != nullptr && _wordFilter->Contains(word)) {
        // One symbol for each character counted, so the hidden word keeps its length.
        shown = CreateBlurredWord(static_cast<int>(Engine::RichText::CountCharacters(word)));
        text->SetColor(Red);
    }

    // A pooled word serves a new entity each time it is spawned.
    Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    ::WildWeave::CappedWordComponent capped;
    // The routine begins with a wait, so the word itself is shown first and the number replaces it
    // later.
    if (_entity.TryGet(capped)) StartRoutine(ShowCappedNumber(capped.NumberCappedTo));

    animation->ShowText(shown);

    if (wasSuccessful) {
        // The delayed call holds a handle instead of a bare pointer, because the handler may be
        // gone when the delay ends; the call then does nothing.
        const Engine::Handle<RingOfVoiceTextHandler> self(this);
        Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
                                                         if (RingOfVoiceTextHandler* handler = self.Get())
                                                             handler->PlaySuccessEffect();
                                                     }),
                                                     SuccessDelay);
    }
}

void RingOfVoiceTextHandler::PlaySuccessEffect() {
    Engine::RichText* text = _richText.Get();
    if (text == nullptr) return;
    Engine::Tween punch =
        Engine::Tweens::PunchScale(text->transform(), Engine::Vector3(0.2f, 0.2f, 0.2f), EffectDuration, 10, 1.0f);
    OnPhysicsStep(punch, false);
    // Sets the colour from which the tween to green starts, replacing the one ShowWord left.
    text->SetColor(text->faceColor());
    Engine::Tween green = Engine::Tweens::TextColor(*text, Green, EffectDuration);
    OnPhysicsStep(green, false);
}

Engine::Routine RingOfVoiceTextHandler::ShowCappedNumber(int32_t number) {
    co_yield Verrin::Common::VerrinTime::WaitForSecondsRealtime(CappedNumberDelay);
    const std::string digits = std::to_string(number);
    Engine::RichText* text = _richText.Get();
    Engine::TextAnimation* animation = _textAnimation.Get();
    if (text == nullptr || animation == nullptr) co_return;
    // Measured from the bare digits, before the gradient and effect tags are added at the end.
    const Engine::Vector2 size = text->GetPreferredValues(digits);
    animation->StartDisappearingText();
    // The component is fetched again on every pass, because it can be destroyed while the routine
    // is suspended. The loop ends when it is gone or the last letter has vanished, and the check
    // below tells the two apart.
    while ((animation = _textAnimation.Get()) != nullptr && animation->anyLetterVisible())
        co_yield Verrin::Common::VerrinTime::WaitForNextFrame();
    if ((text = _richText.Get()) == nullptr || animation == nullptr) co_return;
    Engine::Tween resize = Engine::Tweens::SizeDelta(text->rectTransform(), size, NumberResizeDuration);
    OnPhysicsStep(resize, false);
    // Made transparent first, so the fade has a range to run through. It takes 0.2 s, so the
    // number is fully visible while the box is still resizing for 0.8 s.
    text->SetAlpha(0.0f);
    Engine::Tween fadeIn = Engine::Tweens::TextFade(*text, 1.0f, NumberFadeInDuration);
    OnPhysicsStep(fadeIn, false);
    animation->ShowText("<gradient=\"Yellow to green\">{vertexp}{fade d=0.4}" + digits + "{/vertexp}{/fade}</gradient>");
}

} // namespace Scavenger_Update
