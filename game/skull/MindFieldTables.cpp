/*
 * Ties the stored field names of the skull's reaction, emotion, damage and playback components to
 * their members, so that their settings can be read from and written to data. One call builds the
 * tables in a fixed order: small structs such as EmotionalEffect come before the components that
 * nest them. Types that other tables may share are looked up first and registered only when
 * absent. Run-time state such as entities, counters and subscriptions has no field here.
 */
#include "game/skull/MindFieldTables.h"

#include <vector>

#include "engine/core/TypeTable.h"
#include "engine/scene/data/FieldTable.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/skull/BonewickCrossEyeAfterHit.h"
#include "game/skull/BonewickEmotionHandler.h"
#include "game/skull/BonewickInterruptWhenUserSpeaks.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/BonewickRecordedPhrasesPlayback.h"
#include "game/skull/BonewickEmotionalEvents.h"
#include "game/skull/BonewickEmotionalDamage.h"
#include "game/skull/DamageWakeUpHandler.h"
#include "game/skull/EntityEmotion.h"
#include "game/skull/Reaction.h"
#include "game/skull/Reactor.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/common/math/RemapRange.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

namespace {

// A flags codec, so a stored value may combine names, for instance User with UserHand. It serves
// both the Target and the Source of an event reaction, which therefore accept the same names.
Engine::ValueCodec<RequiredEntity> RequiredEntityCodec() {
    return Engine::Codecs::Flags<RequiredEntity>({{"Null", RequiredEntity::Null},
                                                  {"Bonewick", RequiredEntity::Bonewick},
                                                  {"User", RequiredEntity::User},
                                                  {"UserHand", RequiredEntity::UserHand},
                                                  {"PartOfUser", RequiredEntity::PartOfUser},
                                                  {"Any", RequiredEntity::Any}});
}

} // namespace

// May be called more than once: the body runs under a key that lets it through a single time. Call
// it before data holding these types is read, since the tables do not exist until then.
void RegisterSkullMindFieldTables() {
    // The key stands for this whole set of tables, so it must not be shared with another set, or
    // whichever came second would be skipped.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Mind", [] {
        using Engine::FieldTableBuilder;
        // The voice tutorial's tables name the same base.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Reaction>()))
            Engine::TypeBuilder<Reaction>("WildWeave.Reaction", "WildWeave").Interface().Register();
        // The component the shipped reactions watch, named in the skull's template.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<IsBeingInteractedWithComponent>()))
            Engine::TypeBuilder<IsBeingInteractedWithComponent>("WildWeave.IsBeingInteractedWithComponent", "WildWeave").Register();
        using Verrin::Common::RemapRange;
        // RemapRange belongs to a common package, so another set may have registered it already;
        // the lookup by name avoids a second table. The damage and crossed-eye tables below nest
        // it.
        if (Engine::FieldTables::Find("Verrin.Common.RemapRange") == nullptr)
            FieldTableBuilder<RemapRange>("Verrin.Common.RemapRange", "Verrin.Common")
                .Field("Input", &RemapRange::Input)
                .Field("Output", &RemapRange::Output)
                .Register();

        // Nested by the start emotion and by both kinds of emotional reaction below, so it is
        // registered ahead of them. All four members are plain floats and need no codec of their
        // own.
        FieldTableBuilder<EmotionalEffect>("WildWeave.EmotionalEffect", "WildWeave")
            .Field("Valence", &EmotionalEffect::Valence)
            .Field("MaxValence", &EmotionalEffect::MaxValence)
            .Field("Arousal", &EmotionalEffect::Arousal)
            .Field("MaxArousal", &EmotionalEffect::MaxArousal)
            .Register();

        // The list is stored through the base type, so each entry has to say which concrete
        // reaction it is. A new reaction class therefore needs its own type registration as well
        // as a place in this list.
        FieldTableBuilder<Reactor>("WildWeave.Reactor", "WildWeave")
            .Field("_reactions", &Reactor::_reactions, Engine::Codecs::List(Engine::Codecs::Polymorphic<Reaction>()))
            .Register();
        // The gradients colour the debug readout only and are not stored.
        FieldTableBuilder<BonewickEmotionHandler>("WildWeave.BonewickEmotionHandler", "WildWeave")
            .Field("_startEmotion", &BonewickEmotionHandler::_startEmotion, Engine::Codecs::Struct<EmotionalEffect>())
            .Field("_valenceDecayTime", &BonewickEmotionHandler::_valenceDecayTime)
            .Field("_arousalDecayTime", &BonewickEmotionHandler::_arousalDecayTime)
            .Field("_debugText", &BonewickEmotionHandler::_debugText)
            .Register();
        using Events = BonewickEmotionalEvents;
        using EventReaction = Events::EmotionalEventReaction;
        using ComponentReaction = Events::EmotionalComponentReaction;
        // One codec for every effect in the two reaction tables: the event reaction uses it as it
        // is, the component reaction wraps it for each of its three effects.
        const auto effect = Engine::Codecs::Struct<EmotionalEffect>();
        // An event reaction always has an effect, so it is stored directly, without the override
        // wrapper that the component reaction uses.
        FieldTableBuilder<EventReaction>("WildWeave.BonewickEmotionalEvents.EmotionalEventReaction", "WildWeave")
            .Field("EventType", &EventReaction::EventType)
            .Field("Target", &EventReaction::Target, RequiredEntityCodec())
            .Field("Source", &EventReaction::Source, RequiredEntityCodec())
            .Field("EmotionalEffect", &EventReaction::EmotionalEffect, effect)
            .Register();
        // The watched entity uses an enum codec, so it is exactly one of the two names and cannot
        // be combined like the flags above. Each effect sits in an override property, which holds
        // a switch beside its value, so a reaction can answer the adding of a component and leave
        // its removal and its stay without effect.
        FieldTableBuilder<ComponentReaction>("WildWeave.BonewickEmotionalEvents.EmotionalComponentReaction", "WildWeave")
            .Field("ComponentRequiredEntity", &ComponentReaction::ComponentRequiredEntity,
                   Engine::Codecs::Enum<ComponentRequiredEntity>(
                       {{"Bonewick", ComponentRequiredEntity::Bonewick}, {"User", ComponentRequiredEntity::User}}))
            .Field("ComponentType", &ComponentReaction::ComponentType)
            .Field("OnAddedEffect", &ComponentReaction::OnAddedEffect, Verrin::Common::OverridePropertyCodec(effect))
            .Field("OnRemovedEffect", &ComponentReaction::OnRemovedEffect, Verrin::Common::OverridePropertyCodec(effect))
            .Field("OnStayEffect", &ComponentReaction::OnStayEffect, Verrin::Common::OverridePropertyCodec(effect))
            .Register();
        // Both lists hold structs of one fixed type, so unlike the reactor's list their entries
        // carry no type name. The element tables are the two registered just above.
        FieldTableBuilder<Events>("WildWeave.BonewickEmotionalEvents", "WildWeave")
            .Field("_emotionalEventReactions", &Events::_emotionalEventReactions, Engine::Codecs::List(Engine::Codecs::Struct<EventReaction>()))
            .Field("_emotionalComponentReactions", &Events::_emotionalComponentReactions,
                   Engine::Codecs::List(Engine::Codecs::Struct<ComponentReaction>()))
            .Register();
        // The two caps are plain numbers, while each remap is stored as a nested struct with its
        // Input and Output, through the RemapRange table.
        FieldTableBuilder<BonewickEmotionalDamage>("WildWeave.BonewickEmotionalDamage", "WildWeave")
            .Field("_maxValence", &BonewickEmotionalDamage::_maxValence)
            .Field("_maxArousal", &BonewickEmotionalDamage::_maxArousal)
            .Field("_damageToValenceRemap", &BonewickEmotionalDamage::_damageToValenceRemap, Engine::Codecs::Struct<RemapRange>())
            .Field("_damageToArousalRemap", &BonewickEmotionalDamage::_damageToArousalRemap, Engine::Codecs::Struct<RemapRange>())
            .Register();
        // These are the same two settings that CopyFields copies; a new setting has to be added in
        // both places, or it would be lost either on loading or on copying.
        FieldTableBuilder<DamageWakeUpHandler>("WildWeave.DamageWakeUpHandler", "WildWeave")
            .Field("_minDamageToWakeUp", &DamageWakeUpHandler::_minDamageToWakeUp)
            .Field("_damageReducedPerSecond", &DamageWakeUpHandler::_damageReducedPerSecond)
            .Register();
        // No codec is named, so the one belonging to the member's type is used.
        FieldTableBuilder<BonewickInterruptWhenUserSpeaks>("WildWeave.BonewickInterruptWhenUserSpeaks", "WildWeave")
            .Field("_featureType", &BonewickInterruptWhenUserSpeaks::_featureType)
            .Register();
        // The snapshots are stored by name and turned into handles by Awake, so a stored name has
        // to match a snapshot in the stored mixer. As with the wake-up handler, the fields are
        // those that CopyFields copies.
        FieldTableBuilder<BonewickPlaybackEffectHandler>("WildWeave.BonewickPlaybackEffectHandler", "WildWeave")
            .Field("_audioMixer", &BonewickPlaybackEffectHandler::_audioMixer)
            .Field("_defaultSnapshotName", &BonewickPlaybackEffectHandler::_defaultSnapshotName)
            .Field("_effectSnapshotName", &BonewickPlaybackEffectHandler::_effectSnapshotName)
            .Register();
        using CrossEye = BonewickCrossEyeAfterHit;
        // The keys repeat the member names letter for letter, and stored data is matched by key:
        // renaming a member leaves that data readable, while changing a string cuts it off. Only
        // the remap needs an explicit struct codec; the ranges, eyes, reactions and numbers go by
        // their own types.
        FieldTableBuilder<CrossEye>("WildWeave.BonewickCrossEyeAfterHit", "WildWeave")
            .Field("_velocityToChanceOfOccuringRemap", &CrossEye::_velocityToChanceOfOccuringRemap, Engine::Codecs::Struct<RemapRange>())
            .Field("_chanceOfHappeningAgainMultiplier", &CrossEye::_chanceOfHappeningAgainMultiplier)
            .Field("_chanceOfResetting", &CrossEye::_chanceOfResetting)
            .Field("_durationRange", &CrossEye::_durationRange)
            .Field("_leftEye", &CrossEye::_leftEye)
            .Field("_rightEye", &CrossEye::_rightEye)
            .Field("_angleRange", &CrossEye::_angleRange)
            .Field("_lockedRotationBlendAmount", &CrossEye::_lockedRotationBlendAmount)
            .Field("_initialReaction", &CrossEye::_initialReaction)
            .Field("_againReaction", &CrossEye::_againReaction)
            .Field("_fixedReaction", &CrossEye::_fixedReaction)
            .Field("_reactionDelay", &CrossEye::_reactionDelay)
            .Field("_maximumTimeSinceInteractedWith", &CrossEye::_maximumTimeSinceInteractedWith)
            .Register();

        using Request = SerializedFeatureReservationRequest;
        using Features = std::vector<Engine::Handle<FeatureType>>;
        // Left out, a list stays unset (no features), as the editor leaves it.
        if (Engine::FieldTables::Find<Request>() == nullptr)
            FieldTableBuilder<Request>("WildWeave.SerializedFeatureReservationRequest", "WildWeave")
                .Field("ReservedFeatures", [](const Request& r) { return r.ReservedFeatures.value_or(Features{}); },
                       [](Request& r, Features features) { r.ReservedFeatures = std::move(features); })
                .Field("ExceptedFeatures", [](const Request& r) { return r.ExceptedFeatures.value_or(Features{}); },
                       [](Request& r, Features features) { r.ExceptedFeatures = std::move(features); })
                .Field("CanBeCancelled", &Request::CanBeCancelled)
                .Register();
        // Comes after the request's table, which its second field nests. That field matters for
        // playback: a request left without features has an empty mask, and OnUserFinishedSpeaking
        // then logs an error and plays nothing. The eye colour stays white unless the data sets
        // it. The component's copy constructor carries these same two fields, so a new setting
        // belongs there too.
        FieldTableBuilder<BonewickRecordedPhrasesPlayback>("WildWeave.BonewickRecordedPhrasesPlayback", "WildWeave")
            .Field("_eyeColor", &BonewickRecordedPhrasesPlayback::_eyeColor)
            .Field("_reservationRequest", &BonewickRecordedPhrasesPlayback::_reservationRequest, Engine::Codecs::Struct<Request>())
            .Register();
    });
}

} // namespace WildWeave
