#pragma once
// Answers to classified utterances (UserUtteredIntentEvent).
//
// IntentCondition passes when the utterance's intent is exactly of the referenced registered type
// (a derived type, an unregistered one or no intent fails). UserUtteredIntentReaction reports the
// command understood (SuccessfulVoiceEvent) and plays a response (ResponseReaction); it takes the
// utterance. Main thread only.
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

// Registers the response reactions and their records as "WildWeave.<Class>" (once).
void RegisterSkullResponseFieldTables();

} // namespace WildWeave
