#pragma once
// Answers to classified utterances (UserUtteredIntentEvent).
//
// IntentCondition passes when the utterance's intent is exactly of the referenced registered type
// (a derived type, an unregistered one or no intent fails). UserUtteredIntentReaction counts the
// utterance on the entity (RepeatedSentenceComponent keyed by the intent's registered type), reports the
// command understood (SuccessfulVoiceEvent) and plays a response (ResponseReaction).
// IntentSequenceResponseReaction says _audioSequence[n], n being that same counter (0 when absent),
// reports success and counts; once the sequence is used up it says _fallbackAudio when set, without a
// report or a count. Both take the utterance. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "packages/audio/AudioAsset.h"
#include "engine/base/TypeId.h"
#include "game/skull/ReactionCondition.h"
#include "game/skull/responses/ResponseReaction.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class IntentCondition final : public ReactionCondition<Verrin::WildWeave::Voice::UserUtteredIntentEvent> {
public:
    Engine::TypeId _intent;

    using ReactionCondition<Verrin::WildWeave::Voice::UserUtteredIntentEvent>::IsValid;
    bool IsValid(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

class UserUtteredIntentReaction final : public ResponseReaction<Verrin::WildWeave::Voice::UserUtteredIntentEvent> {
public:
    void Execute(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

class IntentSequenceResponseReaction final : public ConditionsReaction<Verrin::WildWeave::Voice::UserUtteredIntentEvent> {
public:
    Verrin::Entities::Entity _entity;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> _audioSequence;
    Engine::Handle<Verrin::Audio::AudioAsset> _fallbackAudio;

    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    void Execute(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

// Registers the response reactions and their records as "WildWeave.<Class>" (once).
void RegisterSkullResponseFieldTables();

} // namespace WildWeave
