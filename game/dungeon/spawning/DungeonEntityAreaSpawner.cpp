/*
 * Fills the spawn volumes of a finished layout, tile by tile, in two passes. The first adds up
 * each volume's floor area and the part its tables weigh; the second turns each volume's share of
 * the tile into a count, then picks and spawns one table per pose. Awake has to find the runtime
 * dungeon before OnEnable can hook the step into its generator. Repeatable results rest on the
 * counters k and j, which number tiles and volumes by their place in the list.
 */
#include "game/dungeon/spawning/DungeonEntityAreaSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/dungeon/Dungeon.h"
#include "engine/dungeon/Tile.h"
#include "game/dungeon/spawning/SpawnScopeSeed.h"
#include "packages/common/math/RandomScope.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace WildWeave::Spawners {

using Extensions = SpawnableDungeonEntityCollectionExtensions;

float DungeonEntityAreaSpawner::GlobalAreaDensityMultiplier = 1.0f;

void DungeonEntityAreaSpawner::Awake() { _runtimeDungeon = Engine::Handle<Engine::RuntimeDungeon>(GetComponent<Engine::RuntimeDungeon>()); }

// Does nothing when Awake found no runtime dungeon. The callback is bound to this object, so
// OnDisable must build it from the same method and object to take out the same step.
void DungeonEntityAreaSpawner::OnEnable() {
    if (Engine::RuntimeDungeon* runtime = _runtimeDungeon.Get())
        runtime->generator().RegisterPostProcessStep(
            Engine::DungeonGenerator::PostProcessCallback::From<&DungeonEntityAreaSpawner::OnPostProcessCallback>(this), 0,
            Engine::PostProcessPhase::AfterBuiltIn);
}

void DungeonEntityAreaSpawner::OnDisable() {
    if (Engine::RuntimeDungeon* runtime = _runtimeDungeon.Get())
        runtime->generator().UnregisterPostProcessStep(
            Engine::DungeonGenerator::PostProcessCallback::From<&DungeonEntityAreaSpawner::OnPostProcessCallback>(this));
}

// For 2.3 a draw of 0.1 gives 3 and a draw of 0.7 gives 2, so the mean over many draws stays 2.3.
// Whole values have fraction 0 and never round up; negative ones end at 0.
int32_t DungeonEntityAreaSpawner::StochasticRound(float expected, float draw) {
    if (std::isnan(expected)) return 0;
    const float fraction = std::fmod(expected, 1.0f);
    const float rounded = draw < fraction ? std::ceil(expected) : std::floor(expected);
    return rounded > 0.0f ? static_cast<int32_t>(rounded) : 0;
}

// The cache passed here serves this spawner's list only; a volume's list is weighed through the
// volume's own cache.
float DungeonEntityAreaSpawner::ChanceInSpawner(const SpawnableDungeonEntityProvider& provider, float pathDepth) {
    return Extensions::GetChanceOfSpawning(_entityPrefabs, provider, pathDepth, _cache);
}

void DungeonEntityAreaSpawner::OnPostProcessCallback(Engine::DungeonGenerator& generator) {
    Engine::Dungeon* dungeon = generator.currentDungeon();
    if (dungeon == nullptr) return;
    auto outer = Verrin::Common::RandomScope::New(Seed);
    // The local vector keeps the loop valid even if code run by a spawned entity changes the
    // dungeon's list.
    const std::vector<Engine::Handle<Engine::Tile>> tiles = dungeon->allTiles();
    uint32_t k = 2;
    for (const Engine::Handle<Engine::Tile>& handle : tiles) {
        if (const Engine::Tile* tile = handle.Get()) SpawnInTile(*tile, k);
        // Advances for a tile that is gone as well, so the tiles after it keep their seeds.
        ++k;
    }
}

void DungeonEntityAreaSpawner::SpawnInTile(const Engine::Tile& tile, uint32_t k) {
    auto tileScope = Verrin::Common::RandomScope::New(ScopeSeed(Seed, k));
    const float d = tile.placement().normalizedPathDepth;
    std::vector<EntitySpawnArea*> found;
    tile.sceneObject().GetComponentsInChildren(found);
    std::vector<Engine::Handle<EntitySpawnArea>> areas;
    for (EntitySpawnArea* area : found)
        if (area->isActiveAndEnabled()) areas.emplace_back(area);
    if (areas.empty()) return;

    // First pass: each volume's floor area, and the share of it its allowed tables weigh.
    std::vector<float> weighted(areas.size(), 0.0f);
    float totalMeasure = 0.0f;
    float totalWeighted = 0.0f;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EntitySpawnArea& area = *areas[i];
        const Engine::Vector3 size = area.Size();
        const float measure = size.x * size.z * area.DensityMultiplier() * GlobalAreaDensityMultiplier;
        for (const WeightedProvider& item : area.SpawnableEntities()) {
            SpawnableDungeonEntityProvider* provider = item._item.Get();
            if (provider == nullptr) continue;
            const float contribution = measure * ChanceInSpawner(*provider, d) * area.GetChanceOfSpawning(*provider, d);
            // Caps one table's part at the full area. Two tables on an area of 20, with chance
            // products 0.5 and 0.2, add 10 and 4.
            weighted[i] += contribution < measure ? contribution : measure;
        }
        totalMeasure += measure;
        totalWeighted += weighted[i];
    }

    const Engine::AnimationCurve& curve = OverridePathDistribution ? *OverridePathDistribution : _pathDistribution;
    uint32_t j = 2;
    for (std::size_t i = 0; i < areas.size(); ++i, ++j) {
        auto areaScope = Verrin::Common::RandomScope::New(ScopeSeed(Seed, k, j));
        // The whole tile's area is handed out by weighted share. Volumes of area 60 and 40 with
        // weights 30 and 10 get 75 and 25; at density 0.013 and all other factors 1 that is 0.975
        // and 0.325 expected spawns. If no volume has weight, 0/0 gives NaN, which StochasticRound
        // turns into 0.
        const float expected = totalMeasure * (weighted[i] / totalWeighted) * _density * DensityMultiplier *
                               GlobalAreaDensityMultiplier * curve.Evaluate(d);
        const int32_t count = StochasticRound(expected, Engine::Random::value());
        Extensions::GetWeightModifierForPathDepth(d);
        auto poseScope = Verrin::Common::RandomScope::New(ScopeSeed(Seed, 2 * k, j));
        EntitySpawnArea* area = areas[i].Get();
        if (area == nullptr) continue;
        const Engine::Handle<DungeonEntityAreaSpawner> self(this);
        const Extensions::WeightModifier allowed = [this, d](const ProviderHandle& provider, float& weight) {
            Extensions::GetWeightModifierForPathDepth(d);
            // This call takes no depth; the one before it is given d, so keep the two together and
            // in this order.
            Extensions::ModifyWeightBasedOnPathDepth(provider, weight);
            if (SpawnableDungeonEntityProvider* entry = provider.Get()) weight *= ChanceInSpawner(*entry, d);
        };
        auto poses = area->GetSpawnPoses(count);
        SpawnPose pose;
        while (poses.Next(pose)) {
            const ProviderHandle picked = Extensions::GetWeightedRandom(area->SpawnableEntities(), allowed);
            SpawnableDungeonEntityProvider* provider = picked.Get();
            // A pose without a table or prefab is used up, not retried, so count is an upper limit
            // on the spawns.
            if (provider == nullptr) continue;
            const DungeonEntityData data = provider->GetEntityPrefabToSpawn(EntitySpawnData{d});
            if (!data.Prefab) continue;
            Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(data.Prefab)
                .WithParent(&area->transform())
                .WithPosition(pose.position)
                .WithRotation(pose.rotation)
                .SpawnedBy(Verrin::Entities::Entity::Null);
            // What the spawned entity ran may have destroyed this spawner or the volume.
            if (self.Get() == nullptr || areas[i].Get() == nullptr) return;
        }
    }
}

// The runtime dungeon handle stays out: Awake looks it up on the target's own object.
void DungeonEntityAreaSpawner::CopyFields(const DungeonEntityAreaSpawner& from, DungeonEntityAreaSpawner& to) {
    to._entityPrefabs = from._entityPrefabs;
    to._pathDistribution = from._pathDistribution;
    to._density = from._density;
    to.OverridePathDistribution = from.OverridePathDistribution;
    to.DensityMultiplier = from.DensityMultiplier;
    to.Seed = from.Seed;
}

} // namespace WildWeave::Spawners
