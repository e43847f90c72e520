/*
 * Decides whether an utterance's intent matches, answers it, and registers the field tables
 * through which the skull's response classes are described as data. The two intent reactions share
 * one repetition counter per intent on the entity, so a count made by one is seen by the other.
 * RegisterSkullResponseFieldTables also covers the sentiment, small talk, phrase and wearable
 * classes defined elsewhere. Its tables list authored fields only, leaving out injected entities
 * and run-time state.
 */
#include "game/skull/responses/IntentReactions.h"

#include <memory>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/ThraneSceneMaskCodec.h"
#include "game/skull/MindFieldTables.h"
#include "game/tower/RepeatedSentenceComponent.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "game/skull/responses/SmallTalkReactions.h"
#include "game/skull/responses/BonewickPhraseReactionInstaller.h"
#include "game/skull/responses/EquippedWearableResponseReaction.h"
#include "game/skull/responses/VoiceResponseReactions.h"
#include "packages/common/math/RemapRange.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/intents/Intent.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

bool IntentCondition::IsValid(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity,
                              Verrin::Entities::Entity) {
    // Without the check on _intent, a condition left unset would match an intent whose own type
    // came back null.
    if (entityEvent.Intent == nullptr || _intent.IsNull()) return false;
    return Verrin::Intents::IntentTypeOf(*entityEvent.Intent) == _intent;
}

namespace {

// The counter key of the utterance: its intent's registered type (null without an intent).
Verrin::Entities::ObjectKey IntentKey(const Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent) {
    // Utterances without an intent all share the null key, and so one common count.
    return entityEvent.Intent == nullptr ? Verrin::Entities::ObjectKey() : Verrin::Entities::ObjectKey(Verrin::Intents::IntentTypeOf(*entityEvent.Intent));
}

} // namespace

void UserUtteredIntentReaction::Execute(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity,
                                        Verrin::Entities::Entity) {
    // A missing entity skips only the count; the success report below is still sent.
    if (!_entity.IsNull()) _entity.Increment<RepeatedSentenceComponent>(IntentKey(entityEvent));
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
    // Comes after the report, so the command counts as understood even when no answer is left to
    // say or the asset is gone. Passing false allows one refill of the played entries.
    PlayResponse(false);
}

void IntentSequenceResponseReaction::Execute(Verrin::WildWeave::Voice::UserUtteredIntentEvent& entityEvent, Verrin::Entities::Entity,
                                             Verrin::Entities::Entity) {
    if (_entity.IsNull()) return;
    const Verrin::Entities::ObjectKey key = IntentKey(entityEvent);
    bool exists = false;
    // When nothing is stored under the key, exists stays false and the returned reference is not
    // read.
    const RepeatedSentenceComponent& counter = _entity.TryGetByRef<RepeatedSentenceComponent>(key, exists);
    // Copied out as a number before Increment changes the counter further down.
    const int32_t said = exists ? counter.Count() : 0;
    // The count is the number of earlier utterances, so it is also the index of the next clip.
    // With three clips, counts 0, 1 and 2 play them in order and count 3 drops to the fallback; an
    // empty sequence goes there at once.
    if (said >= 0 && static_cast<std::size_t>(said) < _audioSequence.size()) {
        // An empty entry says nothing but is still reported and counted, so it uses up one turn
        // instead of blocking the sequence.
        SpeakAsLineOf(_entity, _audioSequence[static_cast<std::size_t>(said)]);
        Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
        // Has to follow the lookup: counting first would skip the first clip.
        _entity.Increment<RepeatedSentenceComponent>(key);
        return;
    }
    // Since nothing is counted here, this reaction leaves the counter where it is and further
    // repeats get the fallback again.
    SpeakAsLineOf(_entity, _fallbackAudio);
}

namespace {

// Shared by the sentiment reactions, which have to declare members with exactly these four names;
// a class lacking one fails to compile.
template <class S>
void RegisterSentimentFields(const char* typeName) {
    Engine::FieldTableBuilder<S>(typeName, "WildWeave")
        .template Implements<Reaction>()
        .Field("_negativeDialog", &S::_negativeDialog)
        .Field("_positiveDialog", &S::_positiveDialog)
        .Field("_neutralDialog", &S::_neutralDialog)
        .Field("_sentimentScoreToValenceRemap", &S::_sentimentScoreToValenceRemap, Engine::Codecs::Struct<Verrin::Common::RemapRange>())
        .Register();
}

// Does the same for reactions with the ResponseReaction members. The conditions are stored as a
// polymorphic list, so entries of different condition classes can sit side by side.
template <class R>
void RegisterResponseFields(const char* typeName) {
    Engine::FieldTableBuilder<R>(typeName, "WildWeave")
        .template Implements<Reaction>()
        .Field("_conditions", &R::_conditions, Engine::Codecs::List(Engine::Codecs::Polymorphic<ReactionCondition<>>()))
        .Field("_importance", &R::_importance)
        .Field("_dialog", &R::_dialog)
        .Field("_dialogWithSceneMask", &R::_dialogWithSceneMask, Engine::Codecs::List(Engine::Codecs::Struct<DialogWithSceneMask>()))
        .Field("_emotionalEffect", &R::_emotionalEffect, Verrin::Common::OverridePropertyCodec(Engine::Codecs::Struct<EmotionalEffect>()))
        .Register();
}

} // namespace

void RegisterSkullResponseFieldTables() {
    // Runs first because the sentiment tables below use RemapRange, which is registered there.
    RegisterSkullMindFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Responses", [] {
        using Engine::FieldTableBuilder;
        // Guarded because the interface may already have been registered by other code; it has to
        // exist before IntentCondition names it as implemented.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<ReactionCondition<>>()))
            Engine::TypeBuilder<ReactionCondition<>>("WildWeave.ReactionCondition", "WildWeave").Interface().Register();
        // HasPlayed is left out on purpose of being run-time state: it starts false and
        // PlayResponse alone changes it.
        FieldTableBuilder<DialogWithSceneMask>("WildWeave.DialogWithSceneMask", "WildWeave")
            .Field("SceneMask", &DialogWithSceneMask::SceneMask, Engine::CodecOf<Verrin::WildWeave::ThraneSceneMask>::Make())
            .Field("Dialog", &DialogWithSceneMask::Dialog)
            .Register();
        FieldTableBuilder<IntentCondition>("WildWeave.IntentCondition", "WildWeave")
            .Implements<ReactionCondition<>>()
            .Field("_intent", &IntentCondition::_intent)
            .Register();
        using R = UserUtteredIntentReaction;
        // Spells out the same five fields as RegisterResponseFields, so a new authored field of
        // ResponseReaction has to be added in both places.
        FieldTableBuilder<R>("WildWeave.UserUtteredIntentReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_conditions", &R::_conditions, Engine::Codecs::List(Engine::Codecs::Polymorphic<ReactionCondition<>>()))
            .Field("_importance", &R::_importance)
            .Field("_dialog", &R::_dialog)
            .Field("_dialogWithSceneMask", &R::_dialogWithSceneMask, Engine::Codecs::List(Engine::Codecs::Struct<DialogWithSceneMask>()))
            .Field("_emotionalEffect", &R::_emotionalEffect, Verrin::Common::OverridePropertyCodec(Engine::Codecs::Struct<EmotionalEffect>()))
            .Register();
        // This class derives from ConditionsReaction directly, so it has no importance, scene list
        // or emotional effect to register; _entity is injected and not listed.
        FieldTableBuilder<IntentSequenceResponseReaction>("WildWeave.IntentSequenceResponseReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_conditions", &IntentSequenceResponseReaction::_conditions,
                   Engine::Codecs::List(Engine::Codecs::Polymorphic<ReactionCondition<>>()))
            .Field("_audioSequence", &IntentSequenceResponseReaction::_audioSequence)
            .Field("_fallbackAudio", &IntentSequenceResponseReaction::_fallbackAudio)
            .Register();
        // RemapRange is registered with the mind tables.
        RegisterSentimentFields<AreYouSentimentReaction>("WildWeave.AreYouSentimentReaction");
        RegisterSentimentFields<YouAreSentimentReaction>("WildWeave.YouAreSentimentReaction");
        // Registers a single clip and no conditions, so it fits neither helper.
        FieldTableBuilder<DoYouLikeReaction>("WildWeave.DoYouLikeReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_dialog", &DoYouLikeReaction::_dialog)
            .Register();

        RegisterResponseFields<EntityImmuneToVoiceMagicResponseReaction>("WildWeave.EntityImmuneToVoiceMagicResponseReaction");
        RegisterResponseFields<WhatAboutThisResponseReaction>("WildWeave.WhatAboutThisResponseReaction");
        using Phrases = BonewickPhraseReactionInstaller;
        // The row type gets its own table because the installer's list below stores its rows
        // through a struct codec.
        FieldTableBuilder<Phrases::PhraseReaction>("WildWeave.BonewickPhraseReactionInstaller.PhraseReaction", "WildWeave")
            .Field("Phrase", &Phrases::PhraseReaction::Phrase)
            .Field("AlternatePhrases", &Phrases::PhraseReaction::AlternatePhrases)
            .Field("AudioAsset", &Phrases::PhraseReaction::AudioAsset)
            .Register();
        FieldTableBuilder<Phrases>("WildWeave.BonewickPhraseReactionInstaller", "WildWeave")
            .Field("_phraseReactions", &Phrases::_phraseReactions, Engine::Codecs::List(Engine::Codecs::Struct<Phrases::PhraseReaction>()))
            .Field("_voicePhraseCollections", &Phrases::_voicePhraseCollections)
            .Register();
        using Wearables = EquippedWearableResponseReaction;
        FieldTableBuilder<Wearables::ResponseReaction>("WildWeave.EquippedWearableResponseReaction.ResponseReaction", "WildWeave")
            .Field("Name", &Wearables::ResponseReaction::Name)
            .Field("ReactionClip", &Wearables::ResponseReaction::ReactionClip)
            .Register();
        // Only the rows are listed; the lookup map is rebuilt from them in Awake.
        FieldTableBuilder<Wearables>("WildWeave.EquippedWearableResponseReaction", "WildWeave")
            .Field("_wearableResponseReactions", &Wearables::_wearableResponseReactions,
                   Engine::Codecs::List(Engine::Codecs::Struct<Wearables::ResponseReaction>()))
            .Register();
    });
}

} // namespace WildWeave
