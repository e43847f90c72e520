#pragma once
// Small-talk answers to classified utterances, each valid when the utterance's intent is of its intent
// class (or derived from it; no intent is not valid), and taking the utterance when it runs.
//
// SentimentReaction<TIntent> (AreYouSentimentReaction, YouAreSentimentReaction): the sum of the
// intent's SentimentComponent (0 without one) picks _positiveDialog (1 or more), _negativeDialog (-1 or
// less) or _neutralDialog; it is spoken by the injected entity, SuccessfulVoiceEvent is raised, and the
// entity gets an EntityEmotionalEvent of valence _sentimentScoreToValenceRemap(sum) capped at 1 and
// arousal 0.2 capped at 0.5. DoYouLikeReaction speaks _dialog and raises SuccessfulVoiceEvent.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "game/skull/BaseReaction.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/responses/ResponseReaction.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/character/CharacterIntents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/RemapRange.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

template <class TIntent>
class IntentTypeReaction : public ReactionImplement<Verrin::WildWeave::Voice::UserUtteredIntentEvent> {
public:
    Verrin::Entities::Entity _entity;

    bool IsValid(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity,
                 Verrin::Entities::Entity) override {
        return dynamic_cast<const TIntent*>(entityEvent.Intent.get()) != nullptr;
    }
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
};

template <class TIntent>
class SentimentReaction : public IntentTypeReaction<TIntent> {
public:
    Engine::Handle<Verrin::Audio::AudioAsset> _negativeDialog;
    Engine::Handle<Verrin::Audio::AudioAsset> _positiveDialog;
    Engine::Handle<Verrin::Audio::AudioAsset> _neutralDialog;
    Verrin::Common::RemapRange _sentimentScoreToValenceRemap;

    void Execute(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity,
                 Verrin::Entities::Entity) override {
        Verrin::WildWeave::Voice::Intents::SentimentComponent sentiment;
        const int sum = entityEvent.Intent->TryGet(sentiment) ? sentiment.Sum() : 0;
        SpeakAsLineOf(this->_entity, sum >= 1 ? _positiveDialog : (sum <= -1 ? _negativeDialog : _neutralDialog));
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
        const EmotionalEffect push{_sentimentScoreToValenceRemap.Remap(static_cast<float>(sum)), 1.0f, 0.2f, 0.5f};
        this->_entity.Event(EntityEmotionalEvent{push}).Invoke();
    }
};

class AreYouSentimentReaction final : public SentimentReaction<Verrin::WildWeave::Voice::Intents::Character::AreYouSentimentIntent> {};
class YouAreSentimentReaction final : public SentimentReaction<Verrin::WildWeave::Voice::Intents::Character::YouAreSentimentIntent> {};

class DoYouLikeReaction final : public IntentTypeReaction<Verrin::WildWeave::Voice::Intents::Character::DoYouLikeIntent> {
public:
    Engine::Handle<Verrin::Audio::AudioAsset> _dialog;

    void Execute(Verrin::WildWeave::Voice::UserUtteredIntentEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        SpeakAsLineOf(_entity, _dialog);
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
    }
};

} // namespace WildWeave
