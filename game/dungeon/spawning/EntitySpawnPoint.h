#pragma once
// A spawn marker inside a tile template (or inside a spawned prop): the point spawner may spawn one of
// its weighted spawn tables here, at its origin and aligned with it, with a chance from its path curve
// and its multiplier. DidSpawnEvent is raised with each entity spawned at it. Main thread only.
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneComponent.h"
#include "game/dungeon/spawning/SpawnableDungeonEntityProvider.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave::Spawners {

class EntitySpawnPoint final : public Engine::SceneComponent {
public:
    EntitySpawnPoint() : _pathDistribution(ConstantOneCurve()) {}

    const std::vector<WeightedProvider>& SpawnableEntities() const noexcept { return _spawnableEntities; }
    // Template data: the tables by key, resolved into SpawnableEntities when the copy wakes.
    const std::vector<SpawnTableKey>& spawnableEntityKeys() const noexcept { return _spawnableEntityKeys; }
    void SetSpawnableEntityKeys(std::vector<SpawnTableKey> keys) { _spawnableEntityKeys = std::move(keys); }
    void Awake() override {
        if (!_spawnableEntityKeys.empty()) _spawnableEntities = ResolveSpawnTables(_spawnableEntityKeys, sceneObject());
    }
    void SetSpawnableEntities(std::vector<WeightedProvider> entities) { _spawnableEntities = std::move(entities); }
    // Default: a constant 1 over 0..1.
    const Engine::AnimationCurve& PathDistribution() const noexcept { return _pathDistribution; }
    void SetPathDistribution(Engine::AnimationCurve curve) { _pathDistribution = std::move(curve); }
    // Editor range 0..1, default 1.
    float ChanceOfSpawningMultiplier() const noexcept { return _chanceOfSpawningMultiplier; }
    void SetChanceOfSpawningMultiplier(float value) noexcept { _chanceOfSpawningMultiplier = value; }

    Engine::CallbackList<void(Verrin::Entities::Entity)>& DidSpawnEvent() noexcept { return _didSpawnEvent; }

    static void CopyFields(const EntitySpawnPoint& from, EntitySpawnPoint& to) {
        to._spawnableEntities = from._spawnableEntities;
        to._spawnableEntityKeys = from._spawnableEntityKeys;
        to._pathDistribution = from._pathDistribution;
        to._chanceOfSpawningMultiplier = from._chanceOfSpawningMultiplier;
    }

private:
    std::vector<WeightedProvider> _spawnableEntities;
    std::vector<SpawnTableKey> _spawnableEntityKeys;
    Engine::AnimationCurve _pathDistribution;
    float _chanceOfSpawningMultiplier = 1.0f;
    Engine::CallbackList<void(Verrin::Entities::Entity)> _didSpawnEvent;
};

} // namespace WildWeave::Spawners
