/*
 * Starts a built sound by raising its spawn event. SpokenBy adds one component and then goes
 * through SpawnedBy; Play takes no source and reads back the one already recorded on the entity,
 * as EmitSound does.
 */
#include "game/entities/AudioClipEntityContext.h"

#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"

namespace WildWeave {

using Verrin::Entities::Components::SpawnedByComponent;

AudioEntity AudioClipEntityContext::SpawnedBy(Verrin::Entities::Entity sourceEntity) const {
    return AudioEntity(Spawning::EntitySpawnedEventExtensions::SpawnedBy(*this, sourceEntity));
}

AudioEntity AudioClipEntityContext::SpokenBy(Verrin::Entities::Entity sourceEntity) const {
    // Has to be on the entity before SpawnedBy raises the event: handlers run at once and would
    // otherwise see no sign that the sound is speech.
    _entity.AddOrReplace(SpokenByComponent{sourceEntity});
    return SpawnedBy(sourceEntity);
}

AudioEntity AudioClipEntityContext::Play() const {
    SpawnedByComponent spawnedBy;
    const Verrin::Entities::Entity source = _entity.TryGet(spawnedBy) ? spawnedBy.Entity : Verrin::Entities::Entity();
    Spawning::EntitySpawnedEventExtensions::SpawnEvent(_entity).From(source).InvokeImmediately();
    return AudioEntity(_entity);
}

} // namespace WildWeave
