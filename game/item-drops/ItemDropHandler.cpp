/*
 * Turns a kill into spawned items: the kill callback settles the table and the count, then calls
 * the per-item routine once for each item. The default table is picked once at wake and kept, so a
 * list set later doesn't change it, while force, ranges and light are read at each drop. One flag
 * pairs subscribing with unsubscribing, which lets the destructor call the disable step whether or
 * not it already ran.
 */
#include "game/item-drops/ItemDropHandler.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/item-drops/ItemDropComponents.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

ItemDropHandler::~ItemDropHandler() { OnDisable(); }

Engine::Handle<Verrin::Common::PrefabWeightedCollection> ItemDropHandler::ChooseCollection(
    const std::vector<ItemDropPlatformMask>& list, Verrin::WildWeave::Platform platform) {
    Engine::Handle<Verrin::Common::PrefabWeightedCollection> chosen;
    for (const ItemDropPlatformMask& entry : list) {
        // No early exit: a later match overwrites an earlier one. On PC, a PC-only entry followed
        // by one for every platform gives the second.
        if (entry.PlatformMask.Includes(platform)) chosen = entry.PrefabWeightedCollection;
    }
    return chosen;
}

Engine::Vector3 ItemDropHandler::DropDirection(float up, float sideX, float sideZ) {
    const Engine::Vector3 direction(sideX, up, sideZ);
    const float length = direction.magnitude();
    // Only the ratio of the draws counts, not their size: (0, 0.1, 0) has length 0.1 and becomes
    // (0, 1, 0). The length test keeps a near-zero vector from being divided.
    return length > 1e-5f ? direction / length : Engine::Vector3::zero();
}

void ItemDropHandler::Awake() {
    _collectionToUse = ChooseCollection(_listOfSpawnables, Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform());
}

void ItemDropHandler::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&ItemDropHandler::OnEntityKilled>(this, 0);
}

void ItemDropHandler::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&ItemDropHandler::OnEntityKilled>(this);
}

void ItemDropHandler::OnEntityKilled(EntityKilledEvent&, Entity target) {
    if (!target.Has<DropItemOnKilledComponent>()) return;

    const Verrin::Common::PrefabWeightedCollection* table = _collectionToUse.Get();
    ItemDropTableComponent tableOverride;
    // An override holding no table leaves this null and doesn't fall back to the handler's table,
    // so the items of this kill come to nothing.
    if (target.TryGet(tableOverride)) table = tableOverride._listOfSpawnables.Get();

    ItemDropAmountComponent amountOverride;
    const bool overridden = target.TryGet(amountOverride);
    const int count =
        Verrin::Common::GetWeightedRandom(overridden ? amountOverride.RandomItemsListOverride : _randomItemsAmount);
    for (int i = 0; i < count; ++i) DropItem(target, table);
}

void ItemDropHandler::DropItem(Entity killed, const Verrin::Common::PrefabWeightedCollection* table) {
    const Verrin::Common::Prefab item = table != nullptr ? table->Resolve() : Verrin::Common::Prefab{};
    // The draws come in this order whether or not a template was found.
    const float up = Engine::Random::Range(_upwardsForceRange.min, _upwardsForceRange.max);
    const float sideX = Engine::Random::Range(_sideForces.min, _sideForces.max);
    const float sideZ = Engine::Random::Range(_sideForces.min, _sideForces.max);
    if (!item) return;
    const Engine::Vector3 direction = DropDirection(up, sideX, sideZ);

    const Entity spawned = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(item)
                               .WithPosition(killed.GetCenterOfMass())
                               .SpawnedBy(killed);
    if (spawned.IsDestroyed()) return;

    // The push adds to velocity whatever the mass: straight up with force 2 gives (0, 2, 0). An
    // item without a body is still lit and marked.
    Verrin::Common::PhysicsBody body;
    if (Verrin::Entities::Components::TryGetPhysicsBody(spawned, body))
        body.AddForce(direction * _spawnForce, Engine::ForceMode::VelocityChange);

    Engine::Transform* itemTransform = nullptr;
    if (_dropLight && Verrin::Entities::Components::TryGetTransform(spawned, itemTransform)) {
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_dropLight)
            .WithPosition(spawned.GetCenterOfMass())
            .WithParent(itemTransform)
            .SpawnedBy(spawned);
    }
    // Marked last, so whoever reacts to the mark finds the push and the light already in place.
    spawned.AddOrReplace(FloatOnItemDropComponent{});
}

} // namespace WildWeave
