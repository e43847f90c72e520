/*
 * Connects the spawning components and data assets to the engine's file formats. In files a spawn
 * table is named by key. Volumes and markers store those keys as read and resolve them later,
 * while the two spawners resolve them inside the field setter and rebuild them from live providers
 * when the field is read. Spawn tables therefore have to be loaded before a scene that holds a
 * spawner.
 */
#include "game/dungeon/spawning/DungeonSpawningRegistration.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"
#include "game/dungeon/spawning/EntitySpawnArea.h"
#include "game/dungeon/spawning/EntitySpawnPoint.h"

namespace WildWeave::Spawners {

namespace {

// A spawner's list, by key like the templates' (scenes are read after the data assets, templates before).
std::vector<SpawnTableKey> KeysOf(const std::vector<WeightedProvider>& tables) {
    std::vector<SpawnTableKey> keys;
    // Entries whose provider is gone are left out, so the result can be shorter than the list:
    // weights 1, 2 and 3 with the second provider gone give keys with 1 and 3.
    for (const WeightedProvider& table : tables)
        if (const SpawnableDungeonEntityProvider* provider = table._item.Get()) keys.push_back({provider->name(), table._weight});
    return keys;
}

// Serves both spawner types, which share no base class for this; T needs SetEntityPrefabs and
// sceneObject. Going through the setter also resets the cache of weights computed for the former
// list.
template <class T>
void SetFromKeys(T& owner, const std::vector<SpawnTableKey>& keys) {
    owner.SetEntityPrefabs(ResolveSpawnTables(keys, owner.sceneObject()));
}

} // namespace

void RegisterDungeonSpawningFieldTables() {
    // The name is the key of the guard, and the whole block runs under it, so a further
    // component's table belongs inside this block.
    Engine::FieldTables::RegisterOnce("WildWeave.Spawners", [] {
        using Engine::FieldTableBuilder;
        // Copying and file fields are separate lists. OverridePathDistribution, for one, is copied
        // by CopyFields but has no file field, so a new member has to be considered for both.
        Engine::ComponentTypes::Register<EntitySpawnArea>(&EntitySpawnArea::CopyFields);
        Engine::ComponentTypes::Register<EntitySpawnPoint>(&EntitySpawnPoint::CopyFields);
        Engine::ComponentTypes::Register<DungeonEntityAreaSpawner>(&DungeonEntityAreaSpawner::CopyFields);
        Engine::ComponentTypes::Register<DungeonEntityPointSpawner>(&DungeonEntityPointSpawner::CopyFields);
        // Describes a single list entry; the list codecs made by keys refer to it by type.
        FieldTableBuilder<SpawnTableKey>("WildWeave.Spawners.SpawnTableKey", "WildWeave")
            .Field("_item", &SpawnTableKey::_item)
            .Field("_weight", &SpawnTableKey::_weight)
            .Register();
        // A function rather than one shared codec, so that each of the four list fields gets its
        // own.
        const auto keys = [] { return Engine::Codecs::List(Engine::Codecs::Struct<SpawnTableKey>()); };
        // The box is one member but two fields, center and size, each with its own accessors. The
        // strings paired with the enum values are what files contain, so renaming an enumerator in
        // code is harmless while changing its string breaks existing files.
        FieldTableBuilder<EntitySpawnArea>("WildWeave.Spawners.EntitySpawnArea", "WildWeave")
            .Field("_spawnableEntities", &EntitySpawnArea::spawnableEntityKeys, &EntitySpawnArea::SetSpawnableEntityKeys, keys())
            .Field("_boundsCenter", &EntitySpawnArea::boundsCenter, &EntitySpawnArea::SetBoundsCenter)
            .Field("_boundsSize", &EntitySpawnArea::boundsSize, &EntitySpawnArea::SetBoundsSize)
            .Field("_densityMultiplier", &EntitySpawnArea::DensityMultiplier, &EntitySpawnArea::SetDensityMultiplier)
            .Field("_spawnSnapping", &EntitySpawnArea::spawnSnapping, &EntitySpawnArea::SetSpawnSnapping,
                   Engine::Codecs::Enum<SpawnSnapping>(
                       {{"None", SpawnSnapping::None}, {"ToFloor", SpawnSnapping::ToFloor}, {"ToWall", SpawnSnapping::ToWall}}))
            .Field("_rotationBehavior", &EntitySpawnArea::rotationBehavior, &EntitySpawnArea::SetRotationBehavior,
                   Engine::Codecs::Enum<RotationBehavior>({{"None", RotationBehavior::None},
                                                           {"Random", RotationBehavior::Random},
                                                           {"LookForward", RotationBehavior::LookForward}}))
            .Register();
        // As with the volume, the list is held as plain keys here; no table is looked up while the
        // marker's fields are read.
        FieldTableBuilder<EntitySpawnPoint>("WildWeave.Spawners.EntitySpawnPoint", "WildWeave")
            .Field("_spawnableEntities", &EntitySpawnPoint::spawnableEntityKeys, &EntitySpawnPoint::SetSpawnableEntityKeys, keys())
            .Field("_pathDistribution", &EntitySpawnPoint::PathDistribution, &EntitySpawnPoint::SetPathDistribution)
            .Field("_chanceOfSpawningMultiplier", &EntitySpawnPoint::ChanceOfSpawningMultiplier,
                   &EntitySpawnPoint::SetChanceOfSpawningMultiplier)
            .Register();
        // The list has no key member behind it, so two lambdas convert on the way out and in.
        // DensityMultiplier and Seed are public and bound directly. GlobalAreaDensityMultiplier
        // and OverridePathDistribution have no field and can only be set from code.
        FieldTableBuilder<DungeonEntityAreaSpawner>("WildWeave.Spawners.DungeonEntityAreaSpawner", "WildWeave")
            .Field(
                "_entityPrefabs", [](const DungeonEntityAreaSpawner& s) { return KeysOf(s.entityPrefabs()); },
                [](DungeonEntityAreaSpawner& s, const std::vector<SpawnTableKey>& k) { SetFromKeys(s, k); }, keys())
            .Field("_pathDistribution", &DungeonEntityAreaSpawner::pathDistribution, &DungeonEntityAreaSpawner::SetPathDistribution)
            .Field("_density", &DungeonEntityAreaSpawner::density, &DungeonEntityAreaSpawner::SetDensity)
            .Field("DensityMultiplier", &DungeonEntityAreaSpawner::DensityMultiplier)
            .Field("Seed", &DungeonEntityAreaSpawner::Seed)
            .Register();
        // Has no density or multiplier field: what scales the chance besides the curves is the
        // marker's own multiplier and the static global one.
        FieldTableBuilder<DungeonEntityPointSpawner>("WildWeave.Spawners.DungeonEntityPointSpawner", "WildWeave")
            .Field(
                "_entityPrefabs", [](const DungeonEntityPointSpawner& s) { return KeysOf(s.entityPrefabs()); },
                [](DungeonEntityPointSpawner& s, const std::vector<SpawnTableKey>& k) { SetFromKeys(s, k); }, keys())
            .Field("_pathDistribution", &DungeonEntityPointSpawner::pathDistribution, &DungeonEntityPointSpawner::SetPathDistribution)
            .Field("Seed", &DungeonEntityPointSpawner::Seed)
            .Register();
    });
}

// The types go to the loader passed in, so each loader that is to read spawn tables needs this
// call.
void AddDungeonSpawningAssetTypes(Verrin::Common::DataAssetLoader& loader) {
    loader.AddType<SpawnableDungeonEntity>(SpawnableDungeonEntity::AssetTypeName);
    loader.AddType<SpawnableDungeonEntityCollection>(SpawnableDungeonEntityCollection::AssetTypeName);
}

} // namespace WildWeave::Spawners
