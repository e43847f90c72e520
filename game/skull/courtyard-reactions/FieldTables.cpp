/*
 * Describes the courtyard reactions' tunables and the scene marks to the engine, pairing a text
 * name with a member pointer for each stored field. Marks and the launch component also get a
 * boxed value type and an entity component registration, because they sit in entity component
 * lists, while the reaction components get a field table alone. Nested structs are registered
 * ahead of the component whose list codec names them. The skull's own tables come first, and the
 * session save record has a separate entry point.
 */
#include "game/skull/courtyard-reactions/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/courtyard-reactions/AutoSetBonewickReturnSceneFlag.h"
#include "game/skull/courtyard-reactions/BonewickCourtyardSpawnReaction.h"
#include "game/skull/courtyard-reactions/BonewickCourtyardWallsReaction.h"
#include "game/skull/courtyard-reactions/BonewickReturnFromTeleportSceneReaction.h"
#include "game/skull/courtyard-reactions/BonewickRocketRespawnReaction.h"
#include "game/skull/courtyard-reactions/BonewickThrownOutCourtyardWindowReaction.h"
#include "game/skull/courtyard-reactions/CourtyardWallMarkers.h"
#include "game/skull/courtyard-reactions/ObjectThrownOverCourtyardWall.h"
#include "game/skull/courtyard-reactions/RocketReturnComponents.h"
#include "game/skull/courtyard-reactions/ReturnFromTeleportSceneSessionSaveData.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/saving/SaveDataTypes.h"

namespace WildWeave {

namespace {

// Gives the teleport outcomes their text form, for instance "Hallway" for F::Hallway. Two tables
// below use this one codec, so a flag set by one component is spelled the same as the flag matched
// by the other. A new enumerator needs a pair here before it can be written by name, and changing
// a string changes what stored data has to contain.
Engine::ValueCodec<ReturnFromTeleportSceneFlag> FlagCodec() {
    using F = ReturnFromTeleportSceneFlag;
    return Engine::Codecs::Enum<F>({{"None", F::None},
                                    {"ElevatedNothingDropped", F::ElevatedNothingDropped},
                                    {"ElevatedObjectDropped", F::ElevatedObjectDropped},
                                    {"ElevatedUserDropped", F::ElevatedUserDropped},
                                    {"Hallway", F::Hallway},
                                    {"RuzuDivavuz", F::RuzuDivavuz},
                                    {"RuzuDivavuzBrokeGaragamel", F::RuzuDivavuzBrokeGaragamel},
                                    {"RuzuDivavuzUsedDisturbic", F::RuzuDivavuzUsedDisturbic},
                                    {"CellDidntFindRing", F::CellDidntFindRing},
                                    {"CellFoundRing", F::CellFoundRing},
                                    {"CellAlreadyFoundRing", F::CellAlreadyFoundRing},
                                    {"RuinsNotCompleted", F::RuinsNotCompleted},
                                    {"RuinsCompleted", F::RuinsCompleted},
                                    {"RuinsAlreadyCompleted", F::RuinsAlreadyCompleted},
                                    {"Fortress", F::Fortress},
                                    {"FortressCompleted", F::FortressCompleted},
                                    {"InfinityFortress", F::InfinityFortress}});
}

// A mark that scene objects carry in their entity's component list.
template <class T>
void RegisterMark(const char* name) {
    // The builder gets no Field calls, so this helper suits types without data; a component with a
    // member to store needs its table written out, as the launch component below has.
    Engine::FieldTableBuilder<T>(name, "WildWeave").Register();
    // Three registrations belong together for a mark: the field table names it, this one lets it
    // be held as a boxed value, and the next makes it known as an entity component.
    Verrin::Entities::BoxedValueTypes::Register<T>();
    Verrin::Entities::Components::EntityComponentsRegistry<T>::RegisterType();
}

} // namespace

// Kept apart from the field tables so that save-record setup can call it without registering any
// component tables.
void RegisterSkullCourtyardReactionSaveRecords() {
    Verrin::Saving::SaveDataTypes::Register<ReturnFromTeleportSceneSessionSaveData>();
}

void RegisterSkullCourtyardReactionFieldTables() {
    // The reservation request's table is the skull's.
    RegisterSkullMindFieldTables();
    // The string is the key under which this group is registered, so it has to differ from the
    // keys of other groups.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.CourtyardReactions", [] {
        using Engine::FieldTableBuilder;
        // The marks from the wall header go through the helper. EntityThrownOverCourtyardWallEvent
        // from the same header is absent because it is raised as an event, not carried by an
        // entity.
        RegisterMark<OverCourtyardWallTriggerComponent>("WildWeave.OverCourtyardWallTriggerComponent");
        RegisterMark<OutsideCourtyardTriggerComponent>("WildWeave.OutsideCourtyardTriggerComponent");
        RegisterMark<CourtyardWallThrowBackAreaComponent>("WildWeave.CourtyardWallThrowBackAreaComponent");
        // The explosion mark has no stored data, unlike the launch mark, which must say which
        // rocket flew.
        RegisterMark<BonewickExplodedInRocketComponent>("WildWeave.BonewickExplodedInRocketComponent");
        // Spelled out instead of using RegisterMark because RocketIndex must be stored;
        // BonewickRocketRespawnReaction compares it with its audio entries.
        FieldTableBuilder<BonewickHadSuccessfulRocketLaunchComponent>("WildWeave.BonewickHadSuccessfulRocketLaunchComponent", "WildWeave")
            .Field("RocketIndex", &BonewickHadSuccessfulRocketLaunchComponent::RocketIndex)
            .Register();
        // The same two steps that RegisterMark performs after its table; leaving one out would
        // make this component differ from the other marks.
        Verrin::Entities::BoxedValueTypes::Register<BonewickHadSuccessfulRocketLaunchComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<BonewickHadSuccessfulRocketLaunchComponent>::RegisterType();

        using W = BonewickCourtyardWallsReaction;
        // Registered before the component because _reactions is a list of this struct. The name
        // carries the owner's name as a prefix, which keeps it apart from other nested types
        // called Reaction.
        FieldTableBuilder<W::Reaction>("WildWeave.BonewickCourtyardWallsReaction.Reaction", "WildWeave")
            .Field("AudioReaction", &W::Reaction::AudioReaction)
            .Field("GrabbedReaction", &W::Reaction::GrabbedReaction)
            .Field("Clear", &W::Reaction::Clear)
            .Field("ApplyWet", &W::Reaction::ApplyWet)
            .Field("Decals", &W::Reaction::Decals)
            .Register();
        // Wraps a Reaction together with the Identifiers it applies to, and is the element type of
        // _objectOverWallReactions.
        FieldTableBuilder<W::ObjectReaction>("WildWeave.BonewickCourtyardWallsReaction.ObjectReaction", "WildWeave")
            .Field("Reaction", &W::ObjectReaction::Reaction)
            .Field("Identifiers", &W::ObjectReaction::Identifiers)
            .Register();
        using Request = SerializedFeatureReservationRequest;
        // Lists of structs and the two reservation requests name their codec explicitly, while the
        // remaining fields leave it to the default for the member's type. Both requests share one
        // struct codec, so they are stored in the same shape.
        FieldTableBuilder<W>("WildWeave.BonewickCourtyardWallsReaction", "WildWeave")
            .Field("_reactions", &W::_reactions, Engine::Codecs::List(Engine::Codecs::Struct<W::Reaction>()))
            .Field("_reactionOverWall", &W::_reactionOverWall)
            .Field("_reactionOverWallCooldown", &W::_reactionOverWallCooldown)
            .Field("_objectOverWallCooldown", &W::_objectOverWallCooldown)
            .Field("_objectOverWallReactions", &W::_objectOverWallReactions, Engine::Codecs::List(Engine::Codecs::Struct<W::ObjectReaction>()))
            .Field("_landingReaction", &W::_landingReaction)
            .Field("_landingThud", &W::_landingThud)
            .Field("_throwBackAudio", &W::_throwBackAudio)
            .Field("_delayBeforeThrowBack", &W::_delayBeforeThrowBack)
            .Field("_throwBackRandomAngleRange", &W::_throwBackRandomAngleRange)
            .Field("_throwBackVelocityRange", &W::_throwBackVelocityRange)
            .Field("_throwBackLobAngleRange", &W::_throwBackLobAngleRange)
            .Field("_throwBackTorque", &W::_throwBackTorque)
            .Field("_grabReactionTimeout", &W::_grabReactionTimeout)
            .Field("_reservationRequest", &W::_reservationRequest, Engine::Codecs::Struct<Request>())
            .Field("_afterThrowBackReservationRequest", &W::_afterThrowBackReservationRequest, Engine::Codecs::Struct<Request>())
            .Field("_audioMixerSnapshot", &W::_audioMixerSnapshot)
            .Register();

        using T = BonewickReturnFromTeleportSceneReaction;
        // ReturnFlag passes FlagCodec explicitly, so an entry is stored by outcome name, such as
        // "RuinsCompleted".
        FieldTableBuilder<T::TeleportSceneReaction>("WildWeave.BonewickReturnFromTeleportSceneReaction.TeleportSceneReaction", "WildWeave")
            .Field("ReturnFlag", &T::TeleportSceneReaction::ReturnFlag, FlagCodec())
            .Field("Reaction", &T::TeleportSceneReaction::Reaction)
            .Register();
        FieldTableBuilder<T>("WildWeave.BonewickReturnFromTeleportSceneReaction", "WildWeave")
            .Field("_delay", &T::_delay)
            .Field("_teleportSceneReactions", &T::_teleportSceneReactions,
                   Engine::Codecs::List(Engine::Codecs::Struct<T::TeleportSceneReaction>()))
            .Register();
        // Uses the same codec as ReturnFlag above, so both sides accept the same set of names.
        FieldTableBuilder<AutoSetBonewickReturnSceneFlag>("WildWeave.AutoSetBonewickReturnSceneFlag", "WildWeave")
            .Field("_flagToSet", &AutoSetBonewickReturnSceneFlag::_flagToSet, FlagCodec())
            .Register();

        using S = BonewickCourtyardSpawnReaction;
        // Six plain fields with no nested struct, so a single table is enough.
        FieldTableBuilder<S>("WildWeave.BonewickCourtyardSpawnReaction", "WildWeave")
            .Field("_delayUntilReaction", &S::_delayUntilReaction)
            .Field("_trainstopRespawn", &S::_trainstopRespawn)
            .Field("_initialCourtyardSpawn", &S::_initialCourtyardSpawn)
            .Field("_courtyardRespawn", &S::_courtyardRespawn)
            .Field("_initialPortalCircleSpawn", &S::_initialPortalCircleSpawn)
            .Field("_portalCircleRespawn", &S::_portalCircleRespawn)
            .Register();

        using R = BonewickRocketRespawnReaction;
        // An entry that leaves out RocketIndex keeps the member's initial value of 0 if the reader
        // does not touch absent fields, so write the index out for each rocket.
        FieldTableBuilder<R::SuccessReturnAudio>("WildWeave.BonewickRocketRespawnReaction.SuccessReturnAudio", "WildWeave")
            .Field("RespawnAudio", &R::SuccessReturnAudio::RespawnAudio)
            .Field("RocketIndex", &R::SuccessReturnAudio::RocketIndex)
            .Register();
        // Lists the same four members as the class's CopyFields; a tunable added to one and not
        // the other would be either stored but not copied, or copied but not stored. The wired
        // _entity and _litDecalRenderer are left out because they are found in the hierarchy.
        FieldTableBuilder<R>("WildWeave.BonewickRocketRespawnReaction", "WildWeave")
            .Field("_delayUntilReaction", &R::_delayUntilReaction)
            .Field("_respawnAfterExplosionAudio", &R::_respawnAfterExplosionAudio)
            .Field("_successReturnAudios", &R::_successReturnAudios, Engine::Codecs::List(Engine::Codecs::Struct<R::SuccessReturnAudio>()))
            .Field("_burnDecals", &R::_burnDecals)
            .Register();

        using F = BonewickThrownOutCourtyardWindowReaction;
        // Matches the eight members in that class's CopyFields. The fall flags and the injected
        // save record are runtime state and have no entry. F here is the window reaction, not the
        // enum alias of the same letter in FlagCodec.
        FieldTableBuilder<F>("WildWeave.BonewickThrownOutCourtyardWindowReaction", "WildWeave")
            .Field("_fallingFromWindowReaction", &F::_fallingFromWindowReaction)
            .Field("_landedReactionFirstTime", &F::_landedReactionFirstTime)
            .Field("_landedReaction", &F::_landedReaction)
            .Field("_landedReactionRespawn", &F::_landedReactionRespawn)
            .Field("_impactAudio", &F::_impactAudio)
            .Field("_delayUntilPossibleLandingReaction", &F::_delayUntilPossibleLandingReaction)
            .Field("_maxWaitForBonewickBeingStill", &F::_maxWaitForBonewickBeingStill)
            .Field("_magnitudeThresholdForStillness", &F::_magnitudeThresholdForStillness)
            .Register();

        // The single tunable is the time limit after release; _entity comes from wiring and
        // _monitoring is runtime state.
        FieldTableBuilder<ObjectThrownOverCourtyardWall>("WildWeave.ObjectThrownOverCourtyardWall", "WildWeave")
            .Field("_maxTimeSinceGrabbed", &ObjectThrownOverCourtyardWall::_maxTimeSinceGrabbed)
            .Register();
    });
}

} // namespace WildWeave
