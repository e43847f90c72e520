/*
 * Runs one chance-gated attempt per enabled marker of each tile, and follows a spawned prop into
 * the marker it may carry. The step collects a tile's markers before spawning there, then hands
 * them to TrySpawning, which decides, picks, spawns and calls itself for a nested marker. All
 * attempts in a tile share one counter by reference, which gives each its own seed inputs.
 * Spawning and the marker's event can run code that destroys the spawner, so both methods test a
 * handle to it before they touch members again.
 */
#include "game/dungeon/spawning/DungeonEntityPointSpawner.h"

#include "engine/core/Random.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/Tile.h"
#include "game/dungeon/spawning/SpawnScopeSeed.h"
#include "packages/common/math/RandomScope.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave::Spawners {

using Extensions = SpawnableDungeonEntityCollectionExtensions;

float DungeonEntityPointSpawner::GlobalPointSpawnChanceMultiplier = 1.0f;

// With no runtime dungeon on the object the handle stays empty, and enabling or disabling then
// does nothing.
void DungeonEntityPointSpawner::Awake() { _runtimeDungeon = Engine::Handle<Engine::RuntimeDungeon>(GetComponent<Engine::RuntimeDungeon>()); }

void DungeonEntityPointSpawner::OnEnable() {
    if (Engine::RuntimeDungeon* runtime = _runtimeDungeon.Get())
        runtime->generator().RegisterPostProcessStep(
            Engine::DungeonGenerator::PostProcessCallback::From<&DungeonEntityPointSpawner::OnPostProcessCallback>(this), 0,
            Engine::PostProcessPhase::AfterBuiltIn);
}

// Takes the step out by the same method and object pair that OnEnable registered.
void DungeonEntityPointSpawner::OnDisable() {
    if (Engine::RuntimeDungeon* runtime = _runtimeDungeon.Get())
        runtime->generator().UnregisterPostProcessStep(
            Engine::DungeonGenerator::PostProcessCallback::From<&DungeonEntityPointSpawner::OnPostProcessCallback>(this));
}

void DungeonEntityPointSpawner::OnPostProcessCallback(Engine::DungeonGenerator& generator) {
    Engine::Dungeon* dungeon = generator.currentDungeon();
    if (dungeon == nullptr) return;
    // Taken before anything is spawned: once the spawner is destroyed, only locals such as this
    // handle may still be read.
    const Engine::Handle<DungeonEntityPointSpawner> self(this);
    auto outer = Verrin::Common::RandomScope::New(Seed);
    const std::vector<Engine::Handle<Engine::Tile>> tiles = dungeon->allTiles();
    uint32_t k = 2;
    for (const Engine::Handle<Engine::Tile>& handle : tiles) {
        if (const Engine::Tile* tile = handle.Get()) {
            auto tileScope = Verrin::Common::RandomScope::New(ScopeSeed(Seed, k));
            const float d = tile->placement().normalizedPathDepth;
            std::vector<EntitySpawnPoint*> found;
            tile->sceneObject().GetComponentsInChildren(found);
            std::vector<Engine::Handle<EntitySpawnPoint>> points;
            // Markers brought in by props spawned below are not in this list; they are reached
            // only through the nested call in TrySpawning.
            for (EntitySpawnPoint* point : found)
                if (point->isActiveAndEnabled()) points.emplace_back(point);
            uint32_t m = 2;
            for (const Engine::Handle<EntitySpawnPoint>& point : points) {
                // Passes m by reference. If the first marker's prop carries a marker, the attempts
                // use 2 and 3, and the tile's second marker gets 4.
                if (EntitySpawnPoint* live = point.Get()) TrySpawning(*live, d, k, m);
                if (self.Get() == nullptr) return;
            }
        }
        // Counts tiles that are gone too, which keeps later tiles on their own seeds.
        ++k;
    }
}

void DungeonEntityPointSpawner::TrySpawning(EntitySpawnPoint& spawnPoint, float pathDepth, uint32_t tileSeed,
                                            uint32_t& spawnPointSeed) {
    auto scope = Verrin::Common::RandomScope::New(ScopeSeed(Seed, tileSeed, spawnPointSeed));
    // Comes after the seed is taken and before any return, so an attempt that spawns nothing still
    // uses up its number.
    ++spawnPointSeed;
    // Either curve can hold the chance down but not lift it above the other. Marker 0.8 and
    // spawner 0.5 give 0.5; a marker multiplier of 1.2 and a global one of 1 make it 0.6.
    const float markerCurve = spawnPoint.PathDistribution().Evaluate(pathDepth);
    const float spawnerCurve = _pathDistribution.Evaluate(pathDepth);
    const float chance = (markerCurve < spawnerCurve ? markerCurve : spawnerCurve) * spawnPoint.ChanceOfSpawningMultiplier() *
                         GlobalPointSpawnChanceMultiplier;
    // Written as a negated less-than so that a chance that is NaN also ends the attempt.
    if (!(Engine::Random::value() < chance)) return;

    Extensions::GetWeightModifierForPathDepth(pathDepth);
    // Starts from the marker's weight and multiplies in the spawner's chance, so a table with
    // chance 0 in the spawner's list drops to weight 0 however heavy it is at the marker.
    const Extensions::WeightModifier allowed = [this, pathDepth](const ProviderHandle& provider, float& weight) {
        Extensions::GetWeightModifierForPathDepth(pathDepth);
        Extensions::ModifyWeightBasedOnPathDepth(provider, weight);
        if (SpawnableDungeonEntityProvider* entry = provider.Get())
            weight *= Extensions::GetChanceOfSpawning(_entityPrefabs, *entry, pathDepth, _cache);
    };
    const ProviderHandle picked = Extensions::GetWeightedRandom(spawnPoint.SpawnableEntities(), allowed);
    SpawnableDungeonEntityProvider* provider = picked.Get();
    if (provider == nullptr) return;
    const DungeonEntityData data = provider->GetEntityPrefabToSpawn(EntitySpawnData{pathDepth});
    if (!data.Prefab) return;

    // Both handles must exist before the spawn, since either object may be gone when it returns.
    const Engine::Handle<DungeonEntityPointSpawner> self(this);
    const Engine::Handle<EntitySpawnPoint> marker(&spawnPoint);
    const Verrin::Entities::Entity spawned = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(data.Prefab)
                                                 .WithParent(&spawnPoint.transform())
                                                 .With(Verrin::Entities::Spawning::SpawnWithoutPoolComponent{})
                                                 .SpawnedBy(Verrin::Entities::Entity::Null);
    // Listeners hear of the prop before any nested attempt, and even if the spawner itself is
    // already gone. The check on self comes after because listeners may destroy it too.
    if (EntitySpawnPoint* live = marker.Get()) live->DidSpawnEvent().Invoke(spawned);
    if (self.Get() == nullptr) return;

    // A prop may carry a marker for a further prop.
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(spawned);
    if (object == nullptr) return;
    // Follows one marker per prop, at the depth of the original tile. The chain ends when an
    // attempt spawns nothing or a prop has no marker.
    if (EntitySpawnPoint* nested = object->GetComponentInChildren<EntitySpawnPoint>())
        TrySpawning(*nested, pathDepth, tileSeed, spawnPointSeed);
}

void DungeonEntityPointSpawner::CopyFields(const DungeonEntityPointSpawner& from, DungeonEntityPointSpawner& to) {
    to._entityPrefabs = from._entityPrefabs;
    to._pathDistribution = from._pathDistribution;
    to.Seed = from.Seed;
}

} // namespace WildWeave::Spawners
