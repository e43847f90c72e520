/*
 * Weighs lists of providers at a path depth, picks from them, and answers how likely a pick is to
 * end in a given provider. A collection passes its list to the static helpers, which call back
 * into each entry, so calls recurse through nested collections until a single entity answers. Two
 * pieces of state are shared by all lists: the depth the one modifier reads, which must be stored
 * before the modifier runs, and the multiplier count that tells a weight cache its total is stale.
 * The JSON readers fill both kinds of asset.
 */
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"

namespace WildWeave::Spawners {

namespace {

// Starts at 1 while a new cache holds 0, so a cache never filled cannot match. Being local to the
// function, the count is initialised on first use, whichever source file asks first.
uint64_t& Generation() noexcept {
    static uint64_t generation = 1;
    return generation;
}

using Extensions = SpawnableDungeonEntityCollectionExtensions;

Engine::AnimationCurve ReadPathDistribution(const nlohmann::json& json) {
    const auto it = json.find("_pathDistribution");
    if (it == json.end() || it->is_null()) return ConstantOneCurve();
    return Verrin::Common::DataAssetJson::ReadCurve(*it);
}

} // namespace

float Extensions::_cachedPathDepth = 0.0f;

// A collection's from_json throws on an unknown key, but here it is skipped, so the result can be
// shorter than the keys. Keys X and Y with X not loaded give one table: Y, with its own weight, at
// index 0.
std::vector<WeightedProvider> ResolveSpawnTables(const std::vector<SpawnTableKey>& keys, const Engine::Object& owner) {
    std::vector<WeightedProvider> tables;
    for (const SpawnTableKey& key : keys) {
        auto* provider = Verrin::Common::AssetRegistry::Find<SpawnableDungeonEntityProvider>(key._item);
        if (provider == nullptr) {
            Engine::Log::Error("'" + owner.name() + "' names no loaded spawn table '" + key._item + "'.");
            continue;
        }
        tables.emplace_back(ProviderHandle(provider), key._weight);
    }
    return tables;
}

Engine::AnimationCurve ConstantOneCurve() { return Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f); }

void SpawnableDungeonEntityProvider::SetChanceMultiplier(EntityChanceMultiplier multiplier) {
    _chanceMultiplier = std::move(multiplier);
    // One count serves all providers, because a cache cannot tell which entry changed; it may sit
    // deep inside a nested collection and still alter that collection's mean.
    ++Generation();
}

uint64_t SpawnableDungeonEntityProvider::MultiplierGeneration() noexcept { return Generation(); }

// ---------------------------------------------------------------------------------------------------

SpawnableDungeonEntity::SpawnableDungeonEntity(std::string name)
    : SpawnableDungeonEntityProvider(std::move(name)), _pathDistribution(ConstantOneCurve()) {}

DungeonEntityData SpawnableDungeonEntity::GetEntityPrefabToSpawn(const EntitySpawnData&) { return {_entityPrefab}; }

// The curve is not part of this chance. ModifyWeightBasedOnPathDepth multiplies it in when a list
// weighs the entry, so adding it here would count it twice in the weight.
float SpawnableDungeonEntity::GetChanceOfSpawning(const SpawnableDungeonEntityProvider& entityProvider, float pathDepth) {
    if (&entityProvider != this) return 0.0f;
    return OwnChance(pathDepth);
}

void from_json(const nlohmann::json& json, SpawnableDungeonEntity& entity) {
    // Both fields are read before either is assigned, so a throw leaves the entity as it was.
    // Without _entityPrefab the prefab stays empty.
    Verrin::Entities::Spawning::EntityPrefab prefab;
    if (const auto it = json.find("_entityPrefab"); it != json.end()) from_json(*it, prefab);
    entity._pathDistribution = ReadPathDistribution(json);
    entity._entityPrefab = prefab;
}

// ---------------------------------------------------------------------------------------------------

SpawnableDungeonEntityCollection::SpawnableDungeonEntityCollection(std::string name)
    : SpawnableDungeonEntityProvider(std::move(name)), _pathDistribution(ConstantOneCurve()) {}

void SpawnableDungeonEntityCollection::SetDungeonEntities(std::vector<WeightedProvider> entities) {
    _dungeonEntities = std::move(entities);
    // A total kept from the old list could still match on depth and count, and the new list's
    // weights would be divided by it.
    _cache.Reset();
}

DungeonEntityData SpawnableDungeonEntityCollection::GetEntityPrefabToSpawn(const EntitySpawnData& data) {
    const ProviderHandle child = Extensions::GetWeightedRandomOnPath(_dungeonEntities, data.PathDepth);
    // A picked collection draws again from its own list at the same depth, so each level of
    // nesting takes its own draw.
    if (SpawnableDungeonEntityProvider* provider = child.Get()) return provider->GetEntityPrefabToSpawn(data);
    return {};
}

float SpawnableDungeonEntityCollection::GetChanceOfSpawning(const SpawnableDungeonEntityProvider& entityProvider,
                                                            float pathDepth) {
    if (&entityProvider != this) return Extensions::GetChanceOfSpawning(_dungeonEntities, entityProvider, pathDepth, _cache);
    if (_dungeonEntities.empty()) return 0.0f;
    float sum = 0.0f;
    for (const WeightedProvider& entry : _dungeonEntities)
        if (SpawnableDungeonEntityProvider* provider = entry._item.Get()) sum += provider->GetChanceOfSpawning(*provider, pathDepth);
    // The full size divides the sum, so an entry whose provider is gone counts as 0: chances 1 and
    // 0.5 beside a null entry give 1.5 / 3 = 0.5.
    const float mean = sum / static_cast<float>(_dungeonEntities.size());
    const float own = OwnChance(pathDepth);
    return own < mean ? own : mean;
}

void from_json(const nlohmann::json& json, SpawnableDungeonEntityCollection& collection) {
    // Gathered locally, so a bad entry throws before the collection is touched. Children are
    // looked up right here and must already be registered.
    std::vector<WeightedProvider> entries;
    if (const auto it = json.find("_dungeonEntities"); it != json.end() && !it->is_null()) {
        if (!it->is_array())
            throw Engine::ArgumentException("The spawn table '" + collection.name() + "' gives _dungeonEntities as a list.");
        for (const nlohmann::json& entry : *it) {
            const std::string key = entry.at("_item").get<std::string>();
            auto* provider = Verrin::Common::AssetRegistry::Find<SpawnableDungeonEntityProvider>(key);
            if (provider == nullptr)
                throw Engine::ArgumentException("The spawn table '" + collection.name() + "' names no loaded spawn table or entity ('" +
                                                key + "').");
            const float weight = entry.contains("_weight") ? entry.at("_weight").get<float>() : 1.0f;
            entries.emplace_back(ProviderHandle(provider), weight);
        }
    }
    collection._pathDistribution = ReadPathDistribution(json);
    collection.SetDungeonEntities(std::move(entries));
}

// ---------------------------------------------------------------------------------------------------

const Extensions::WeightModifier& Extensions::GetWeightModifierForPathDepth(float pathDepth) {
    static const WeightModifier modifier = &Extensions::ModifyWeightBasedOnPathDepth;
    // The one modifier serves every depth, so a reference from an earlier call also reads the
    // depth stored last.
    _cachedPathDepth = pathDepth;
    return modifier;
}

void Extensions::ModifyWeightBasedOnPathDepth(const ProviderHandle& provider, float& weight) {
    SpawnableDungeonEntityProvider* entry = provider.Get();
    if (entry == nullptr) {
        weight = 0.0f;
        return;
    }
    // Read once, so the curve and the chance use the same depth even if the chance call stores
    // another.
    const float depth = _cachedPathDepth;
    weight = weight * entry->PathDistribution().Evaluate(depth) * entry->GetChanceOfSpawning(*entry, depth);
}

// Sums, over the entries, the share of the total times the entry's own answer. For A inside K:2
// (A:1, B:1) beside D:2 the total is 4: K adds 2/4 x 1/2 and D adds 2/4 x 0, giving 0.25.
float Extensions::GetChanceOfSpawning(const std::vector<WeightedProvider>& weightedItems,
                                      const SpawnableDungeonEntityProvider& entityProvider, float pathDepth,
                                      ProviderWeightCache& cache) {
    const WeightModifier& modifier = GetWeightModifierForPathDepth(pathDepth);
    const uint64_t generation = SpawnableDungeonEntityProvider::MultiplierGeneration();
    // The list itself is not compared, so a cache must stay with one list. A total of 0 is not
    // reused but worked out again on each call.
    if (cache.cachedTotalWeight <= 0.0f || cache.prevPathDepth != pathDepth || cache.multiplierGeneration != generation) {
        cache.prevPathDepth = pathDepth;
        cache.multiplierGeneration = generation;
        cache.cachedTotalWeight = Verrin::Common::CalculateTotalWeight(weightedItems, modifier);
    }
    float chance = 0.0f;
    for (const WeightedProvider& entry : weightedItems) {
        SpawnableDungeonEntityProvider* provider = entry._item.Get();
        if (provider == nullptr) continue;
        float weight = entry._weight;
        // A nested entry's own query moves the shared depth only to this same depth.
        GetWeightModifierForPathDepth(pathDepth);
        ModifyWeightBasedOnPathDepth(entry._item, weight);
        // Also avoids 0 / 0: when every entry weighs 0, so does the total, and the chance stays 0.
        if (weight == 0.0f) continue;
        chance += weight / cache.cachedTotalWeight * provider->GetChanceOfSpawning(entityProvider, pathDepth);
    }
    return chance;
}

ProviderHandle Extensions::GetWeightedRandom(const std::vector<WeightedProvider>& weightedItems, const WeightModifier& modifier) {
    // The weights are taken first, all of them, before the draw: the modifier may ask nested tables.
    std::vector<float> weights;
    weights.reserve(weightedItems.size());
    float total = 0.0f;
    for (const WeightedProvider& entry : weightedItems) {
        float weight = entry._item.Get() == nullptr ? 0.0f : entry._weight;
        if (weight != 0.0f && modifier) modifier(entry._item, weight);
        // Zeros are stored too, since weights[i] must belong to weightedItems[i] in the walk
        // below.
        weights.push_back(weight);
        total += weight;
    }
    // The negated test also catches a NaN total.
    if (!(total > 0.0f)) return {};
    float d = total * Engine::Random::value();
    // With weights 1 and 3, a draw of 0.5 gives d = 2, below 3, so the last entry wins; a draw of
    // 0.9 gives 3.6, leaves 0.6 after the 3, and the first wins. As d never drops below 0, an
    // entry of weight 0 cannot be picked.
    for (std::size_t i = weightedItems.size(); i-- > 0;) {
        if (d < weights[i]) return weightedItems[i]._item;
        d -= weights[i];
    }
    return {};
}

ProviderHandle Extensions::GetWeightedRandomOnPath(const std::vector<WeightedProvider>& weightedItems, float pathDepth) {
    return GetWeightedRandom(weightedItems, GetWeightModifierForPathDepth(pathDepth));
}

} // namespace WildWeave::Spawners
