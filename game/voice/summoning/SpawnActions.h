#pragma once
// What a summon makes: the spawn context of one command and the spawn actions that place objects with it.
//
// SpawnPrefab places one template; SpawnRandomPrefab and SpawnWeightedItemPrefab choose a template of
// theirs (uniformly, by weight) and place it; TransformationSpell places nothing and raises a magic
// command on an empty entity near the guess. Every template is placed facing the player at the guess
// (on the navigation mesh's nearest point when set to stand on the ground), spawned by the context's
// source, and marked with HoverOnSummonEntityComponent. Cost: the context's override cost when given,
// else the template's authored SummoningCostComponent, else 1 (a transformation costs 0).
//
// One command prepares each of its objects with Prepare: a random action answers a new SpawnPrefab of
// its pick, so every object of the command is drawn on its own. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/math/Vector3.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

struct SpawnContext {
    // The head's position and forward direction.
    Common::RayData GazeRay;
    // Left zero by summoning.
    Common::RayData PointingRay;
    // Where the next object goes.
    Engine::Vector3 SpawnPositionGuess;
    // The source of the spawned objects (the user's entity).
    ::Verrin::Entities::Entity SpawnedBy;
    int32_t TotalCount = 0;
    int32_t CurrentCount = 0;
    // Replaces the templates' own cost.
    std::optional<float> OverrideCost;
};

class ISpawnAction : public std::enable_shared_from_this<ISpawnAction> {
public:
    virtual ~ISpawnAction() = default;
    // The new entity; the null entity when nothing with an entity was made.
    virtual ::Verrin::Entities::Entity Spawn(SpawnContext& context) = 0;
    virtual float GetCost(SpawnContext& context) = 0;
    // The action that makes one object of a command: this action, or for a random one a new action of
    // its pick. Only for actions owned by a shared_ptr.
    virtual std::shared_ptr<ISpawnAction> Prepare() { return shared_from_this(); }

protected:
    ISpawnAction() = default;
    ISpawnAction(const ISpawnAction&) = default;
    ISpawnAction& operator=(const ISpawnAction&) = default;
};

// The template actions' shared placement.
class SummonPrefab : public ISpawnAction {
public:
    bool _shouldHover = true;
    bool _spawnOnGround = false;

    // The template's cost under the context: the override, the authored cost, or 1.
    static float CostOf(const Common::Prefab& prefab, const SpawnContext& context);

protected:
    ::Verrin::Entities::Entity Summon(const Common::Prefab& prefab, SpawnContext& context) const;
};

class SpawnPrefab final : public SummonPrefab {
public:
    SpawnPrefab() = default;
    SpawnPrefab(Common::Prefab prefab, bool shouldHover, bool spawnOnGround) : _prefab(std::move(prefab)) {
        _shouldHover = shouldHover;
        _spawnOnGround = spawnOnGround;
    }

    ::Verrin::Entities::Entity Spawn(SpawnContext& context) override { return Summon(_prefab, context); }
    float GetCost(SpawnContext& context) override { return CostOf(_prefab, context); }

    Common::Prefab _prefab;
};

class SpawnRandomPrefab final : public SummonPrefab {
public:
    // Picks now and keeps the pick for a later Spawn.
    float GetCost(SpawnContext& context) override;
    // The kept pick (a new one when none is kept).
    ::Verrin::Entities::Entity Spawn(SpawnContext& context) override;
    std::shared_ptr<ISpawnAction> Prepare() override;

    std::vector<Common::Prefab> _prefabs;

private:
    Common::Prefab _randomPrefab;
};

class SpawnWeightedItemPrefab final : public SummonPrefab {
public:
    float GetCost(SpawnContext& context) override;
    ::Verrin::Entities::Entity Spawn(SpawnContext& context) override;
    std::shared_ptr<ISpawnAction> Prepare() override;

    std::vector<Common::WeightedItem<Common::Prefab>> _prefabWeightedCollection;

private:
    Common::Prefab _prefabToSpawn;
};

// Raises a default-made magic command of the configured type on a new empty entity (with a centre of
// mass) within a metre of the guess, from the context's source. An unregistered type raises nothing.
class TransformationSpell final : public ISpawnAction {
public:
    ::Verrin::Entities::Entity Spawn(SpawnContext& context) override;
    float GetCost(SpawnContext&) override { return 0.0f; }

    Engine::TypeId _transformationEventType;
};

} // namespace Verrin::WildWeave::Voice
