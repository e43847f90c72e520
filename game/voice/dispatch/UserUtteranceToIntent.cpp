/*
 * Takes finished sentences from the entity events, cleans and classifies them, and raises the
 * intent found as a new event. The listener is held exactly between OnEnable and OnDisable, while
 * Update separately clears up after released intents.
 */
#include "game/voice/dispatch/UserUtteranceToIntent.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/text/Unicode.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/common/text/WordCollection.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/VoiceUserComponents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Intents::IntentClassifier;

void UserUtteranceToIntent::OnEnable() { EntityEvents::Implement<&UserUtteranceToIntent::OnUserFinishedSpeaking>(this, Order); }

void UserUtteranceToIntent::OnDisable() { EntityEvents::Unimplement<&UserUtteranceToIntent::OnUserFinishedSpeaking>(this); }

// The queue belongs to the Intent type, not to this component, so it is emptied whether or not a
// sentence came in, and also while the user is muted.
void UserUtteranceToIntent::Update() { ::Verrin::Intents::Intent::DestroyQueuedEntities(); }

void UserUtteranceToIntent::OnUserFinishedSpeaking(::Verrin::Speech::UserFinishedSpeakingEvent& entityEvent) {
    // Without user entities there is nothing to ask about muting, and the sentence counts as not
    // muted.
    if (_userEntities != nullptr && _userEntities->User.Has<::Verrin::Speech::MuteUserComponent>()) return;
    if (_intentClassifier == nullptr) return;

    // What lies past the first 256 characters is not heard.
    std::array<char16_t, IntentClassifier::MaxCharacters> sentence;
    const std::size_t length = Engine::Unicode::Utf8ToUtf16(entityEvent.Sentence, std::span<char16_t>(sentence));
    std::array<char16_t, IntentClassifier::MaxCharacters> cleaned;
    const int32_t cleanedLength = ::Verrin::Common::WordCollection::CleanUpText(
        std::u16string_view(sentence.data(), length), std::span<char16_t>(cleaned));

    std::shared_ptr<::Verrin::Intents::Intent> intent;
    if (!_intentClassifier->TryGetIntent(std::u16string_view(cleaned.data(), static_cast<std::size_t>(cleanedLength)), intent))
        return;
    // Reached only with an intent; the returns above leave the sentence unconsumed for other
    // listeners.
    EntityEvents::ConsumeEvent();
    EntityEvents::Invoke(UserUtteredIntentEvent(entityEvent.Sentence, std::move(intent)));
}

} // namespace Verrin::WildWeave::Voice
