/*
 * Registers named field tables for the skull's three throw-reaction components and for the two
 * structs nested in the first of them, so that their stored members can be addressed by text name.
 * The tables these ones lean on, from the armour and the mind, are registered first, and then the
 * local ones go in under one key. Within that block the order runs from inner struct to outer,
 * because an outer table refers to the inner type through a struct codec.
 */
#include "game/skull/thrown-reactions/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/armor-catcher/FieldTables.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/thrown-reactions/BonewickThrownOutTheWindowReaction.h"
#include "game/skull/thrown-reactions/BonewickThrownReactions.h"
#include "game/skull/thrown-reactions/CaughtAfterThrownByArmorCatcherReaction.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"

namespace WildWeave {

void RegisterSkullThrownReactionFieldTables() {
    // The armour's marks may be forbidden components of a throw.
    RegisterArmorCatcherFieldTables();
    // The reservation request's table.
    RegisterSkullMindFieldTables();
    // The two calls above sit outside this block and so run on every call, while the tables below
    // are kept to one registration by the key.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.ThrownReactions", [] {
        using Engine::FieldTableBuilder;
        using T = BonewickThrownReactions;
        using Audio = T::ComponentBasedThrowAudio;
        using Requirement = Audio::VelocityRequirement;
        FieldTableBuilder<Requirement>("WildWeave.BonewickThrownReactions.ComponentBasedThrowAudio.VelocityRequirement", "WildWeave")
            .Field("VelocityRange", &Requirement::VelocityRange)
            .Field("Audio", &Requirement::Audio)
            .Register();
        // A vector of nested structs is given its codec by hand, a list of Struct<Requirement>,
        // which relies on the table just registered for Requirement; the plain members around it
        // pass no codec.
        FieldTableBuilder<Audio>("WildWeave.BonewickThrownReactions.ComponentBasedThrowAudio", "WildWeave")
            .Field("RequiredComponent", &Audio::RequiredComponent)
            .Field("VelocityRanges", &Audio::VelocityRanges, Engine::Codecs::List(Engine::Codecs::Struct<Requirement>()))
            .Field("Uninterruptible", &Audio::Uninterruptible)
            .Field("Force", &Audio::Force)
            .Register();
        // Two levels of nesting meet here: the component-based list holds Audio entries, each with
        // its own list of Requirement, while the base list holds Requirement entries directly.
        // Both types are described above.
        FieldTableBuilder<T>("WildWeave.BonewickThrownReactions", "WildWeave")
            .Field("_componentBasedThrowAudios", &T::_componentBasedThrowAudios, Engine::Codecs::List(Engine::Codecs::Struct<Audio>()))
            .Field("_baseThrowAudios", &T::_baseThrowAudios, Engine::Codecs::List(Engine::Codecs::Struct<Requirement>()))
            .Field("_forbiddenComponents", &T::_forbiddenComponents)
            .Field("_repeatedThrowsReactionAudio", &T::_repeatedThrowsReactionAudio)
            .Field("_amountOfThrowsNeededForReaction", &T::_amountOfThrowsNeededForReaction)
            .Field("_timeRangeNeededForRepeatedThrowReaction", &T::_timeRangeNeededForRepeatedThrowReaction)
            .Register();
        using C = CaughtAfterThrownByArmorCatcherReaction;
        FieldTableBuilder<C>("WildWeave.CaughtAfterThrownByArmorCatcherReaction", "WildWeave")
            .Field("_maxAllowedElapsedTimeSinceThrow", &C::_maxAllowedElapsedTimeSinceThrow)
            .Field("_caughtAfterArmorCatchThrowReaction", &C::_caughtAfterArmorCatchThrowReaction)
            .Register();
        using W = BonewickThrownOutTheWindowReaction;
        using Request = SerializedFeatureReservationRequest;
        FieldTableBuilder<W>("WildWeave.BonewickThrownOutTheWindowReaction", "WildWeave")
            .Field("_firstTimeThrownOutTheWindowReactionAudio", &W::_firstTimeThrownOutTheWindowReactionAudio)
            .Field("_repeatedThrownOutWindowReactionAudio", &W::_repeatedThrownOutWindowReactionAudio)
            .Field("_respawnedAfterThrownOutWindowReactionAudio", &W::_respawnedAfterThrownOutWindowReactionAudio)
            .Field("_igorSignThrownOutWindowReactionAudio", &W::_igorSignThrownOutWindowReactionAudio)
            .Field("_reservationRequest", &W::_reservationRequest, Engine::Codecs::Struct<Request>())
            .Register();
    });
}

} // namespace WildWeave
