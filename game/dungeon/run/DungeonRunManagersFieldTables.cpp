/*
 * Binds stored field names to the getters, setters and members of the run components, so that
 * scene data can fill them in. Each table gives a type's stored name, then its fields if it has
 * some, and ends with Register(). Plain fields leave the codec to their type, while the flow
 * creator and the lists of nested structs are given one explicitly. A single RegisterOnce call
 * wraps all the tables, so they are registered as one group.
 */
#include "game/dungeon/run/DungeonRunManagersFieldTables.h"

#include <exception>

#include "engine/core/Ref.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/RefCodec.h"
#include "game/dungeon/DungeonConfigurationReaders.h"
#include "game/dungeon/run/DungeonAmbiance.h"
#include "game/dungeon/run/DungeonProgressionManager.h"
#include "game/dungeon/run/DungeonSetGlobalMultipliersByPlatform.h"
#include "game/dungeon/run/EndRoomMuralPiece.h"
#include "game/dungeon/run/EndRoomPortalTrigger.h"
#include "game/dungeon/run/RandomDungeonManager.h"
#include "game/dungeon/run/UserDungeonStats.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace WildWeave {

namespace {

// Adapts ReadDungeonFlowCreator, which fills an object in place and throws on failure, to the
// codec form, which answers an optional and reports errors through the decoding context.
Engine::ValueCodec<DungeonFlowCreator> FlowCreatorCodec() {
    return Engine::Codecs::FromReader<DungeonFlowCreator>(
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<DungeonFlowCreator> {
            DungeonFlowCreator creator;
            try {
                // Asset keys inside the creator are resolved by the context of this decode. The
                // callback holds ctx by reference, so the reader may use it only during this call.
                ReadDungeonFlowCreator(json, creator, [&ctx](std::string_view key) { return ctx.ResolveAsset(key); });
            } catch (const std::exception& e) {
                // The exception ends here: its text becomes an error on the context, and the
                // partly filled creator is dropped in favour of an empty optional.
                ctx.Error(e.what());
                return std::nullopt;
            }
            return creator;
        });
}

} // namespace

// The string is the key of the whole group, so a table added inside the lambda needs no guard of
// its own.
void RegisterDungeonRunManagersFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.DungeonRunManagers", [] {
        using Engine::FieldTableBuilder;
        using P = DungeonProgressionManager;
        // The quoted names are the stored form and must match the scene data exactly, leading
        // underscore and case included; renaming a C++ member is harmless, renaming a string is
        // not. State worked out during a run, such as the current level and the flow, has no entry
        // here.
        FieldTableBuilder<P>("WildWeave.DungeonProgressionManager", "WildWeave")
            .Field("_generateOnStart", &P::generateOnStart, &P::SetGenerateOnStart)
            .Field("_dungeon", &P::dungeon, &P::SetDungeon)
            .Field("_enemySpawners", &P::enemySpawners, &P::SetEnemySpawners)
            .Field("_pointSpawners", &P::pointSpawners, &P::SetPointSpawners)
            .Field("_muralLevelConfigurations", &P::muralLevelConfigurations, &P::SetMuralLevelConfigurations)
            .Field("_reflectionProbe", &P::reflectionProbe, &P::SetReflectionProbe)
            .Register();
        using R = RandomDungeonManager;
        // The flow creator is set-only: the table has a setter and a codec for it but no getter,
        // so its value can't be read back through this table. "_ReflectionCubemaps" keeps its
        // capital R, unlike its neighbours.
        FieldTableBuilder<R>("WildWeave.RandomDungeonManager", "WildWeave")
            .Field("_dungeon", &R::dungeon, &R::SetDungeon)
            .Field("_enemySpawners", &R::enemySpawners, &R::SetEnemySpawners)
            .Field("_pointSpawners", &R::pointSpawners, &R::SetPointSpawners)
            .Field("_reflectionProbe", &R::reflectionProbe, &R::SetReflectionProbe)
            .SetOnly<DungeonFlowCreator>("_dungeonFlowCreator", &R::SetDungeonFlowCreator, FlowCreatorCodec())
            .Field("_additiveTileSets", &R::additiveTileSets, &R::SetAdditiveTileSets)
            .Field("_additiveBranchTileSets", &R::additiveBranchTileSets, &R::SetAdditiveBranchTileSets)
            .Field("_ReflectionCubemaps", &R::reflectionCubemaps, &R::SetReflectionCubemaps)
            .Register();
        using T = EndRoomPortalTrigger;
        FieldTableBuilder<T>("WildWeave.EndRoomPortalTrigger", "WildWeave")
            .Field("_layerMask", &T::layerMask, &T::SetLayerMask)
            .Field("_particleSystem", &T::particleSystem, &T::SetParticleSystem)
            .Field("_requiredDurationToTrigger", &T::requiredDurationToTrigger, &T::SetRequiredDurationToTrigger)
            .Register();
        // These two have no stored fields, but their empty tables still make the type names known.
        // The mural piece, for one, gets its state from injection and Awake.
        FieldTableBuilder<EndRoomMuralPiece>("WildWeave.EndRoomMuralPiece", "WildWeave").Register();
        FieldTableBuilder<UserDungeonStats>("WildWeave.UserDungeonStats", "WildWeave").Register();
        using M = DungeonSetGlobalMultipliersByPlatform::DungeonGlobalMultipliers;
        // The entry struct is bound by member pointers and has its own table; the component's list
        // below decodes its elements through Codecs::Struct of this type.
        FieldTableBuilder<M>("WildWeave.DungeonSetGlobalMultipliersByPlatform.DungeonGlobalMultipliers", "WildWeave")
            .Field("EnemyDensityMultiplier", &M::EnemyDensityMultiplier)
            .Field("ItemSpawnChanceMultiplier", &M::ItemSpawnChanceMultiplier)
            .Field("PlatformMask", &M::PlatformMask)
            .Register();
        using G = DungeonSetGlobalMultipliersByPlatform;
        FieldTableBuilder<G>("WildWeave.DungeonSetGlobalMultipliersByPlatform", "WildWeave")
            .Field("_dungeonGlobalMultipliers", &G::dungeonGlobalMultipliers, &G::SetDungeonGlobalMultipliers,
                   Engine::Codecs::List(Engine::Codecs::Struct<M>()))
            .Register();
        using L = FortressAmbianceManager::AmbianceLevel;
        // Same pattern as the platform multipliers: a table for the nested struct, then a list of
        // it in the component.
        FieldTableBuilder<L>("WildWeave.FortressAmbianceManager.AmbianceLevel", "WildWeave")
            .Field("Level", &L::Level)
            .Field("AmbianceClip", &L::AmbianceClip)
            .Register();
        using F = FortressAmbianceManager;
        FieldTableBuilder<F>("WildWeave.FortressAmbianceManager", "WildWeave")
            .Field("_audioSource", &F::audioSource, &F::SetAudioSource)
            .Field("_ambianceLevels", &F::ambianceLevels, &F::SetAmbianceLevels, Engine::Codecs::List(Engine::Codecs::Struct<L>()))
            .Register();
        using RF = RandomFortressAmbianceManager;
        FieldTableBuilder<RF>("WildWeave.RandomFortressAmbianceManager", "WildWeave")
            .Field("_audioSource", &RF::audioSource, &RF::SetAudioSource)
            .Field("_ambianceClips", &RF::ambianceClips, &RF::SetAmbianceClips)
            .Register();
        using V = AutoActivateVolumeKnowWhenVisible;
        FieldTableBuilder<V>("WildWeave.AutoActivateVolumeKnowWhenVisible", "WildWeave")
            .Field("_volumeKnob", &V::volumeKnob, &V::SetVolumeKnob)
            .Field("_startVolume", &V::startVolume, &V::SetStartVolume)
            .Register();
    });
}

} // namespace WildWeave
