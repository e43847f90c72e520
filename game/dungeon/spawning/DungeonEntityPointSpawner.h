#pragma once
// Decides, marker by marker (EntitySpawnPoint), whether a prop is spawned in a generated dungeon's
// tiles: a post-process step (priority 0, after the built-in step) of the layout generator of the
// runtime dungeon on its own object, registered while enabled.
//
// Per tile (counter k from 2) and per attempt (counter m from 2, counting on through nested attempts):
// the smaller of the marker's and the spawner's path curves at the tile's depth, times the marker's and
// the global multiplier, is the chance; a table allowed by both lists is picked and its template spawned
// fresh (never pooled) at the marker. A prop that carries a marker of its own is tried in turn with the
// next counter. Scopes: Seed, Seed x k per tile, Seed x k x m per attempt (ScopeSeed). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/DungeonGenerator.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/spawning/EntitySpawnPoint.h"
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"

namespace WildWeave::Spawners {

class DungeonEntityPointSpawner final : public Engine::SceneComponent {
public:
    DungeonEntityPointSpawner() : _pathDistribution(ConstantOneCurve()) {}

    // Shared by every point spawner; set per platform.
    static float GlobalPointSpawnChanceMultiplier;

    const std::vector<WeightedProvider>& entityPrefabs() const noexcept { return _entityPrefabs; }
    void SetEntityPrefabs(std::vector<WeightedProvider> prefabs) {
        _entityPrefabs = std::move(prefabs);
        _cache.Reset();
    }
    const Engine::AnimationCurve& pathDistribution() const noexcept { return _pathDistribution; }
    void SetPathDistribution(Engine::AnimationCurve curve) { _pathDistribution = std::move(curve); }

    int32_t Seed = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPostProcessCallback(Engine::DungeonGenerator& generator);
    // One attempt at the marker; spawnPointSeed is the attempt counter, advanced by every attempt made.
    void TrySpawning(EntitySpawnPoint& spawnPoint, float pathDepth, uint32_t tileSeed, uint32_t& spawnPointSeed);

    static void CopyFields(const DungeonEntityPointSpawner& from, DungeonEntityPointSpawner& to);

private:
    Engine::Handle<Engine::RuntimeDungeon> _runtimeDungeon;
    std::vector<WeightedProvider> _entityPrefabs;
    Engine::AnimationCurve _pathDistribution;
    ProviderWeightCache _cache;
};

} // namespace WildWeave::Spawners
