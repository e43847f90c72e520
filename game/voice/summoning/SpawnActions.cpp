/*
 * Prices summons and places them in the scene. The template actions share one path: CostOf reads
 * the cost and Summon creates the entity, turned to the player and marked for the summoning
 * handler. The two random actions keep their pick between GetCost and Spawn, so the object placed
 * is the one that was priced. Prepare bypasses that kept pick and returns a separate action with a
 * fixed template.
 */
#include "game/voice/summoning/SpawnActions.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneObject.h"
#include "game/voice/summoning/SummoningComponents.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

float SummonPrefab::CostOf(const Common::Prefab& prefab, const SpawnContext& context) {
    // The override is tested for presence, not value, so an override of 0 makes the summon free.
    if (context.OverrideCost) return *context.OverrideCost;
    if (const Engine::SceneObject* root = prefab.GameObject()) {
        std::vector<::Verrin::Entities::EntityProxy*> proxies;
        root->GetComponentsInChildren(proxies, true);
        // The first proxy in the hierarchy that has a serialized cost decides; later ones are not
        // added up.
        for (const ::Verrin::Entities::EntityProxy* proxy : proxies) {
            SummoningCostComponent cost;
            if (proxy->TryGetSerializedComponent(cost)) return cost._summoningCost;
        }
    }
    return 1.0f;
}

Entity SummonPrefab::Summon(const Common::Prefab& prefab, SpawnContext& context) const {
    const Engine::Vector3 guess = context.SpawnPositionGuess;
    Engine::Vector3 toPlayer = static_cast<Engine::Vector3>(context.GazeRay.Origin) - guess;
    // Dropping the height keeps the object upright instead of tilting it towards the head.
    toPlayer.y = 0.0f;
    // A guess straight above or below the head leaves no horizontal direction to normalize, so the
    // object keeps the identity rotation.
    const Engine::Quaternion facing =
        toPlayer.sqrMagnitude() > 1e-10f ? Engine::Quaternion::LookRotation(toPlayer.normalized()) : Engine::Quaternion::identity();
    Engine::Vector3 position = guess;
    if (_spawnOnGround) {
        Engine::NavMeshHit hit;
        // The search radius is unbounded; when no point is found the original guess stands.
        if (Engine::NavMesh::SamplePosition(guess, hit, std::numeric_limits<float>::infinity(), Engine::NavMesh::AllAreas))
            position = hit.position;
    }
    const Entity entity = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(prefab)
                              .WithPosition(position)
                              .WithRotation(facing)
                              .SpawnedBy(context.SpawnedBy);
    // Standing on the ground overrules hovering.
    entity.AddOrReplace(HoverOnSummonEntityComponent{_shouldHover && !_spawnOnGround});
    return entity;
}

namespace {

Common::Prefab PickUniformly(const std::vector<Common::Prefab>& prefabs) {
    // An empty list gives an empty template, as there is no index to draw.
    if (prefabs.empty()) return Common::Prefab();
    return prefabs[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(prefabs.size())))];
}

} // namespace

float SpawnRandomPrefab::GetCost(SpawnContext& context) {
    // Another call draws again, so Spawn places the pick of the latest GetCost.
    _randomPrefab = PickUniformly(_prefabs);
    return CostOf(_randomPrefab, context);
}

Entity SpawnRandomPrefab::Spawn(SpawnContext& context) {
    if (!_randomPrefab) _randomPrefab = PickUniformly(_prefabs);
    return Summon(_randomPrefab, context);
}

std::shared_ptr<ISpawnAction> SpawnRandomPrefab::Prepare() {
    // The placement flags are copied along, because the new action knows nothing of this one.
    return std::make_shared<SpawnPrefab>(PickUniformly(_prefabs), _shouldHover, _spawnOnGround);
}

float SpawnWeightedItemPrefab::GetCost(SpawnContext& context) {
    _prefabToSpawn = Common::GetWeightedRandom(_prefabWeightedCollection);
    return CostOf(_prefabToSpawn, context);
}

Entity SpawnWeightedItemPrefab::Spawn(SpawnContext& context) {
    if (!_prefabToSpawn) _prefabToSpawn = Common::GetWeightedRandom(_prefabWeightedCollection);
    return Summon(_prefabToSpawn, context);
}

std::shared_ptr<ISpawnAction> SpawnWeightedItemPrefab::Prepare() {
    return std::make_shared<SpawnPrefab>(Common::GetWeightedRandom(_prefabWeightedCollection), _shouldHover, _spawnOnGround);
}

Entity TransformationSpell::Spawn(SpawnContext& context) {
    const Entity target = Entity::CreateEmpty();
    target.AddOrReplace(::Verrin::Entities::Components::CenterOfMassComponent(context.SpawnPositionGuess + Engine::Random::insideUnitSphere()));
    if (!_transformationEventType.IsNull())
        ::Verrin::Entities::Events::EntityEventsNonGeneric::TryInvoke(_transformationEventType, target, context.SpawnedBy);
    // The null entity tells the caller that there is no object to set up.
    return Entity::Null;
}

} // namespace Verrin::WildWeave::Voice
