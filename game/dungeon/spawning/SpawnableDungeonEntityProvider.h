#pragma once
// What may appear in a generated dungeon: a single template (SpawnableDungeonEntity) or a weighted
// collection of providers (SpawnableDungeonEntityCollection, which may nest), each with a chance that
// depends on the normalised path depth of the tile being filled (0 at the start, 1 at the goal): its
// path-distribution curve and a chance multiplier the run manager installs at run time.
//
// Data assets, read from JSON by AddDungeonSpawningAssetTypes (DungeonSpawningAssetTypes.h):
//
//   {"type": "SpawnableDungeonEntity", "name": "Crypt Urn", "_entityPrefab": {"_gameObject": "<template>"},
//    "_pathDistribution": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}
//   {"type": "SpawnableDungeonEntityCollection", "name": "Crypt Props", "_pathDistribution": ...,
//    "_dungeonEntities": [{"_item": "Crypt Urn", "_weight": 2}, ...]}
//
// A curve left out is a constant 1 over 0..1. A collection entry naming no loaded provider, or a field
// of the wrong kind, refuses the asset (ArgumentException or a JSON error; the loader drops it).
//
// Weight caches: every owner of a weighted list (a collection, a spawn volume, a spawner) keeps the
// total of its modified weights per path depth. Installing or clearing any provider's multiplier
// invalidates every cache, so a new multiplier at an unchanged depth is never weighed with the old
// total. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/entities-spawning/EntityPrefab.h"

namespace WildWeave::Spawners {

class SpawnableDungeonEntityProvider;

using ProviderHandle = Engine::Handle<SpawnableDungeonEntityProvider>;
using WeightedProvider = Verrin::Common::WeightedItem<ProviderHandle>;

// The chance multiplier of one provider at one path depth.
using EntityChanceMultiplier = std::function<float(const SpawnableDungeonEntityProvider& entityProvider, float pathDepth)>;

struct EntitySpawnData {
    float PathDepth = 0.0f;
};

// An empty Prefab means nothing to spawn.
struct DungeonEntityData {
    Verrin::Entities::Spawning::EntityPrefab Prefab;
};

// The cached total of one weighted list's modified weights.
struct ProviderWeightCache {
    float cachedTotalWeight = -1.0f;
    float prevPathDepth = 0.0f;
    uint64_t multiplierGeneration = 0;

    void Reset() noexcept { cachedTotalWeight = -1.0f; }
};

class SpawnableDungeonEntityProvider : public Engine::Object {
public:
    using Engine::Object::Object;

    // Installed and cleared at run time (never data); each change invalidates every weight cache.
    const EntityChanceMultiplier& ChanceMultiplier() const noexcept { return _chanceMultiplier; }
    void SetChanceMultiplier(EntityChanceMultiplier multiplier);
    void ClearChanceMultiplier() { SetChanceMultiplier({}); }
    // Counts installs and clears; a cache computed under another count is stale.
    static uint64_t MultiplierGeneration() noexcept;

    virtual const Engine::AnimationCurve& PathDistribution() const = 0;
    virtual DungeonEntityData GetEntityPrefabToSpawn(const EntitySpawnData& data) = 0;
    // The chance that asking this provider ends in `entityProvider` at the depth.
    virtual float GetChanceOfSpawning(const SpawnableDungeonEntityProvider& entityProvider, float pathDepth) = 0;

protected:
    // The installed multiplier, or 1.
    float OwnChance(float pathDepth) const { return _chanceMultiplier ? _chanceMultiplier(*this, pathDepth) : 1.0f; }

private:
    EntityChanceMultiplier _chanceMultiplier;
};

class SpawnableDungeonEntity final : public SpawnableDungeonEntityProvider {
public:
    static constexpr const char* AssetTypeName = "SpawnableDungeonEntity";

    explicit SpawnableDungeonEntity(std::string name = "Spawnable Dungeon Entity");

    const Verrin::Entities::Spawning::EntityPrefab& EntityPrefab() const noexcept { return _entityPrefab; }
    void SetEntityPrefab(Verrin::Entities::Spawning::EntityPrefab prefab) { _entityPrefab = std::move(prefab); }
    void SetPathDistribution(Engine::AnimationCurve curve) { _pathDistribution = std::move(curve); }

    const Engine::AnimationCurve& PathDistribution() const override { return _pathDistribution; }
    DungeonEntityData GetEntityPrefabToSpawn(const EntitySpawnData& data) override;
    // 0 for another provider; else the installed multiplier, or 1.
    float GetChanceOfSpawning(const SpawnableDungeonEntityProvider& entityProvider, float pathDepth) override;

    friend void from_json(const nlohmann::json& json, SpawnableDungeonEntity& entity);

private:
    Verrin::Entities::Spawning::EntityPrefab _entityPrefab;
    Engine::AnimationCurve _pathDistribution;
};

class SpawnableDungeonEntityCollection final : public SpawnableDungeonEntityProvider {
public:
    static constexpr const char* AssetTypeName = "SpawnableDungeonEntityCollection";

    explicit SpawnableDungeonEntityCollection(std::string name = "Spawnable Dungeon Entity Collection");

    const std::vector<WeightedProvider>& DungeonEntities() const noexcept { return _dungeonEntities; }
    // Editor data; resets the cache.
    void SetDungeonEntities(std::vector<WeightedProvider> entities);
    void SetPathDistribution(Engine::AnimationCurve curve) { _pathDistribution = std::move(curve); }

    const Engine::AnimationCurve& PathDistribution() const override { return _pathDistribution; }
    // A weighted pick among the entries at the depth, asked in turn; no template when nothing is picked.
    DungeonEntityData GetEntityPrefabToSpawn(const EntitySpawnData& data) override;
    // For this collection itself: the smaller of its own multiplier (or 1) and the mean of its entries'
    // own chances (0 for an empty collection). For another provider: the chance that this collection's
    // pick ends in it.
    float GetChanceOfSpawning(const SpawnableDungeonEntityProvider& entityProvider, float pathDepth) override;

    friend void from_json(const nlohmann::json& json, SpawnableDungeonEntityCollection& collection);

private:
    std::vector<WeightedProvider> _dungeonEntities;
    Engine::AnimationCurve _pathDistribution;
    ProviderWeightCache _cache;
};

// The arithmetic of weighted provider lists at a path depth.
class SpawnableDungeonEntityCollectionExtensions {
public:
    using WeightModifier = Verrin::Common::WeightModifierDelegate<ProviderHandle>;

    // Stores the depth the shared modifier reads and returns that modifier (one object, made once);
    // call it before every use of the modifier.
    static const WeightModifier& GetWeightModifierForPathDepth(float pathDepth);
    // weight x the provider's curve at the stored depth x its own chance there; 0 for no provider.
    static void ModifyWeightBasedOnPathDepth(const ProviderHandle& provider, float& weight);
    // The probability that a weighted pick from the list at the depth ends in `entityProvider`
    // (directly or inside nested collections). The cache is recomputed when the depth changes, when it
    // is not positive, or when a multiplier was installed or cleared since.
    static float GetChanceOfSpawning(const std::vector<WeightedProvider>& weightedItems,
                                     const SpawnableDungeonEntityProvider& entityProvider, float pathDepth,
                                     ProviderWeightCache& cache);
    // A weighted pick: every entry's weight through the modifier (also in a list of one), a draw of
    // total x [0, 1] walked from the last entry back; null, without a draw, when the total is not positive.
    static ProviderHandle GetWeightedRandom(const std::vector<WeightedProvider>& weightedItems, const WeightModifier& modifier);
    // A pick with the modifier for the depth; null when nothing qualifies.
    static ProviderHandle GetWeightedRandomOnPath(const std::vector<WeightedProvider>& weightedItems, float pathDepth);

private:
    static float _cachedPathDepth;
};

// A weighted spawn table named by its data-asset key, as tile templates name them: templates are read
// before the data assets, so a spawn volume or marker resolves its keys when its copy wakes.
struct SpawnTableKey {
    std::string _item;
    float _weight = 1.0f;
};

// The tables the keys name; a key that names no loaded table is logged (with the owner) and left out.
std::vector<WeightedProvider> ResolveSpawnTables(const std::vector<SpawnTableKey>& keys, const Engine::Object& owner);

// A constant 1 over 0..1, the default curve of the tables and markers.
Engine::AnimationCurve ConstantOneCurve();

} // namespace WildWeave::Spawners
