#pragma once
// Scatters enemies over the spawn volumes (EntitySpawnArea) of a generated dungeon's tiles: a
// post-process step (priority 0, after the built-in step) of the layout generator of the runtime
// dungeon on its own object, registered while enabled.
//
// Per tile (in the dungeon's tile order, counter k from 2) and per volume (counter j from 2): the
// volume's share of the tile's weighted floor area times the density, the multipliers and the path
// curve at the tile's depth is the expected count, rounded up with the probability of its fraction;
// that many poses are spread over the volume and each takes a table that both the volume's list and
// the spawner's list allow, weighed by both. Each stretch draws in its own random scope: the spawner's
// Seed, then Seed x k per tile, Seed x k x j per volume, Seed x 2k x j for its poses (ScopeSeed), so the
// same layout and seeds give the same spawns. The run managers set Seed, DensityMultiplier and
// OverridePathDistribution before each generation. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/dungeon/DungeonGenerator.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/spawning/EntitySpawnArea.h"
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"

namespace WildWeave::Spawners {

class DungeonEntityAreaSpawner final : public Engine::SceneComponent {
public:
    DungeonEntityAreaSpawner() : _pathDistribution(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

    // Shared by every area spawner; set per platform.
    static float GlobalAreaDensityMultiplier;

    const std::vector<WeightedProvider>& entityPrefabs() const noexcept { return _entityPrefabs; }
    void SetEntityPrefabs(std::vector<WeightedProvider> prefabs) {
        _entityPrefabs = std::move(prefabs);
        _cache.Reset();
    }
    const Engine::AnimationCurve& pathDistribution() const noexcept { return _pathDistribution; }
    void SetPathDistribution(Engine::AnimationCurve curve) { _pathDistribution = std::move(curve); }
    // Expected spawns per unit of weighted floor area.
    float density() const noexcept { return _density; }
    void SetDensity(float value) noexcept { _density = value; }

    // Replaces the spawner's own curve when set.
    std::optional<Engine::AnimationCurve> OverridePathDistribution;
    float DensityMultiplier = 1.0f;
    int32_t Seed = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The step itself.
    void OnPostProcessCallback(Engine::DungeonGenerator& generator);
    // The count of an expected value for a draw in [0, 1]: the ceiling when the draw is below the
    // fraction, else the floor; 0 for a value that is not a number.
    static int32_t StochasticRound(float expected, float draw);

    static void CopyFields(const DungeonEntityAreaSpawner& from, DungeonEntityAreaSpawner& to);

private:
    float ChanceInSpawner(const SpawnableDungeonEntityProvider& provider, float pathDepth);
    void SpawnInTile(const Engine::Tile& tile, uint32_t k);

    Engine::Handle<Engine::RuntimeDungeon> _runtimeDungeon;
    std::vector<WeightedProvider> _entityPrefabs;
    Engine::AnimationCurve _pathDistribution;
    float _density = 0.013f;
    ProviderWeightCache _cache;
};

} // namespace WildWeave::Spawners
