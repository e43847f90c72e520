/*
 * Ties the names used in scene and template files to the members of these components, so that
 * loading can fill them. One guarded lambda registers the tables in turn: the structs nested in
 * CourtyardUserSpawn come before the component whose lists hold them, and the well's own tables
 * before the reaction that derives from a well type. Services that DynamicUserSpawnPoint and
 * LevelSelector take by injection have no entry here.
 */
#include "game/flow/places/FieldTables.h"

#include <vector>

#include "engine/scene/data/FieldTable.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/well/FieldTables.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/flow/places/CourtyardUserSpawn.h"
#include "game/flow/places/DynamicUserSpawnPoint.h"
#include "game/flow/places/EditorActionCodec.h"
#include "game/flow/places/LevelSelector.h"
#include "game/flow/places/StopAudioSourceReaction.h"
#include "game/flow/places/SummoningCircleEffectHandler.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "game/user/UserSpawnPoint.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/BoxedValueCodec.h"

namespace Verrin::WildWeave {

void RegisterFlowPlacesFieldTables() {
    // The guard covers the whole lambda under one key, so a table added inside needs no guard of
    // its own. LevelSelector befriends this function by name and the lambda shares that access;
    // moving its table to a helper function would cut off the private members.
    Engine::FieldTables::RegisterOnce("WildWeave.Flow.Places", [] {
        using Engine::FieldTableBuilder;
        using Arrival = CourtyardUserSpawn;
        // Makes a fresh list codec on each call, one for each event field below. An element is one
        // call object, so a list of two can switch one behaviour on and another off.
        const auto editorEvent = [] { return Engine::Codecs::List(EditorActionCodec()); };
        // The quoted names are what the files contain. Renaming a C++ member leaves them as they
        // are, while changing a string here cuts existing files off from the field.
        FieldTableBuilder<Arrival::SceneTransitionObject>("Verrin.WildWeave.CourtyardUserSpawn.SceneTransitionObject", "WildWeave")
            .Field("LastScene", &Arrival::SceneTransitionObject::LastScene)
            .Field("LoadInEvent", &Arrival::SceneTransitionObject::LoadInEvent, editorEvent())
            .Register();
        FieldTableBuilder<Arrival::EventSpawnPointLoader>("Verrin.WildWeave.CourtyardUserSpawn.EventSpawnPointLoader", "WildWeave")
            .Field("SceneEvent", &Arrival::EventSpawnPointLoader::SceneEvent)
            .Field("LoadEvent", &Arrival::EventSpawnPointLoader::LoadEvent, editorEvent())
            .Register();
        // The elements of the two lists are read through the struct codecs of the types whose
        // tables were registered just above.
        FieldTableBuilder<Arrival>("Verrin.WildWeave.CourtyardUserSpawn", "WildWeave")
            .Field("_defaultSpawnPoint", &Arrival::_defaultSpawnPoint)
            .Field("_muralSpawnPoint", &Arrival::_muralSpawnPoint)
            .Field("_dynamicSpawnPoint", &Arrival::_dynamicSpawnPoint)
            .Field("_sceneTransitions", &Arrival::_sceneTransitions,
                   Engine::Codecs::List(Engine::Codecs::Struct<Arrival::SceneTransitionObject>()))
            .Field("_courtyardSpawnPointLoaders", &Arrival::_courtyardSpawnPointLoaders,
                   Engine::Codecs::List(Engine::Codecs::Struct<Arrival::EventSpawnPointLoader>()))
            .Register();
        // No fields: the save record and the user info arrive through InjectMembers, so the table
        // only makes the type known under its name.
        FieldTableBuilder<DynamicUserSpawnPoint>("Verrin.WildWeave.DynamicUserSpawnPoint", "WildWeave").Register();
        FieldTableBuilder<TriggerTheWellMan>("Verrin.WildWeave.TriggerTheWellMan", "WildWeave")
            .Field("_audioAssetsManInTheWell", &TriggerTheWellMan::_audioAssetsManInTheWell)
            .Field("_wellFunctionality", &TriggerTheWellMan::_wellFunctionality)
            .Field("_delayStartClip", &TriggerTheWellMan::_delayStartClip)
            .Field("_bucketObject", &TriggerTheWellMan::_bucketObject)
            .Field("_boneIdentifier", &TriggerTheWellMan::_boneIdentifier)
            .Field("_featureType", &TriggerTheWellMan::_featureType)
            .Register();
        // The well's story reaction that reaches the well man's voice.
        ::WildWeave::RegisterCourtyardWellFieldTables();
        // This name is a string of its own and does not follow the C++ namespace, so it stays the
        // same if the class moves.
        FieldTableBuilder<StopAudioSourceReaction>("WildWeave.WellFunctionality.StopAudioSourceReaction", "WildWeave")
            .Base<::WildWeave::Well::Reaction>()
            .Field("_wellManTrigger", &StopAudioSourceReaction::_wellManTrigger)
            .Register();
        // The hold range and the three event lists have no entry: the range stays at 0.2 to 0.75 s
        // unless SetTuning replaces it, and the lists are reached through their accessors.
        FieldTableBuilder<LevelSelector>("Verrin.WildWeave.LevelSelector", "WildWeave")
            .Field("_textMeshes", &LevelSelector::_textMeshes)
            .Field("_loadDungeon", &LevelSelector::_loadDungeon)
            .Field("_mural", &LevelSelector::_mural)
            .Field("_durationToReachMin", &LevelSelector::_durationToReachMin)
            .Field("_mainColliders", &LevelSelector::_mainColliders)
            .Field("_collidersToIgnore", &LevelSelector::_collidersToIgnore)
            .Field("_leverPullUpAudio", &LevelSelector::_leverPullUpAudio)
            .Field("_leverPullDownAudio", &LevelSelector::_leverPullDownAudio)
            .Field("_activationSound", &LevelSelector::_activationSound)
            .Field("_pullEventDelay", &LevelSelector::_pullEventDelay)
            .Register();
        using Circle = SummoningCircleEffectHandler;
        // The tuning numbers sit in the nested _tuning struct, and a member pointer cannot name a
        // member of a member, so each goes through a getter and setter pair. Files still see them
        // flat: _minRadius in a file lands in _tuning._minRadius.
        FieldTableBuilder<Circle>("Verrin.WildWeave.SummoningCircleEffectHandler", "WildWeave")
            .Field("_summoningCircleParticleSystem", &Circle::_summoningCircleParticleSystem)
            .Field("_teleportationParticleSystem", &Circle::_teleportationParticleSystem)
            .Field("_randomLevelAudioAsset", &Circle::_randomLevelAudioAsset)
            .Field("_randomLevelParticleColor", &Circle::_randomLevelParticleColor)
            .Field("_userDistanceOffset", [](const Circle& c) { return c._tuning._userDistanceOffset; },
                   [](Circle& c, float v) { c._tuning._userDistanceOffset = v; })
            .Field("_minRadius", [](const Circle& c) { return c._tuning._minRadius; }, [](Circle& c, float v) { c._tuning._minRadius = v; })
            .Field("_maxRadius", [](const Circle& c) { return c._tuning._maxRadius; }, [](Circle& c, float v) { c._tuning._maxRadius = v; })
            .Field("_minGravity", [](const Circle& c) { return c._tuning._minGravity; }, [](Circle& c, float v) { c._tuning._minGravity = v; })
            .Field("_maxGravity", [](const Circle& c) { return c._tuning._maxGravity; }, [](Circle& c, float v) { c._tuning._maxGravity = v; })
            .Field("_minRateOverTime", [](const Circle& c) { return c._tuning._minRateOverTime; },
                   [](Circle& c, float v) { c._tuning._minRateOverTime = v; })
            .Field("_maxRateOverTime", [](const Circle& c) { return c._tuning._maxRateOverTime; },
                   [](Circle& c, float v) { c._tuning._maxRateOverTime = v; })
            .Field("_maxSizeMultiplier", [](const Circle& c) { return c._tuning._maxSizeMultiplier; },
                   [](Circle& c, float v) { c._tuning._maxSizeMultiplier = v; })
            .Register();
    });
}

} // namespace Verrin::WildWeave
