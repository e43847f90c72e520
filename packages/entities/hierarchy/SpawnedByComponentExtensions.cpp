/*
 * Follows spawner links from an entity, either one step or to the end of the chain.
 */
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"

namespace Verrin::Entities {

using Components::SpawnedByComponent;

Entity Entity::GetSpawnedBy() const {
    SpawnedByComponent spawnedBy;
    return TryGet(spawnedBy) ? spawnedBy.Entity : *this;
}

bool Entity::TryGetSpawnedBy(Entity& spawnedBy) const {
    SpawnedByComponent component;
    const bool found = TryGet(component);
    spawnedBy = found ? component.Entity : Entity::Null;
    return found;
}

// With bolt spawned by s and s by t, bolt yields t; a link holding Null stops the walk before
// current takes it.
Entity Entity::GetRootSpawnedBy() const {
    Entity current = *this;
    SpawnedByComponent spawnedBy;
    while (current.TryGet(spawnedBy) && !spawnedBy.Entity.IsNull()) current = spawnedBy.Entity;
    return current;
}

} // namespace Verrin::Entities
