#pragma once
// Turns a described entity into a live one: on EntitySpawnedEvent (During band, order -10, for targets
// with an enabled PrefabComponent) it instantiates the template, from its pool when the template's proxy
// carries PoolableComponent and the entity has no enabled SpawnWithoutPoolComponent, binds the copy's
// proxy to the entity, parents and places the copy, runs its wiring, switches it on as the template
// was, and tells its active ISpawnable components OnSpawned(false). So Before listeners and During
// listeners below -10 see the entity before its scene object exists, later ones after.
//
// On EntityDestroyedEvent (During band, order 190, for targets with an enabled SpawnedPrefabComponent)
// it consumes the event and queues the copy's despawn for when the outermost dispatch has ended, so
// the copy goes back to its pool (or is destroyed when no pool owns it) instead of being destroyed by
// its proxy. An entity whose scene object is already being destroyed is left to the usual handling.
//
// An active template is copied under the hidden, inactive holder "_PrefabParent", so nothing of the
// copy wakes before it is placed; an inactive one is copied as it is (a pooled one under the pool's own
// hidden holder). Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"

namespace Verrin::Entities::Spawning {

class EntityPrefabSpawner {
public:
    EntityPrefabSpawner() = delete;

    // The scene object the spawner made for the entity.
    struct SpawnedPrefabComponent {
        Engine::Handle<Engine::SceneObject> Instance;
    };

    static constexpr int32_t SpawnOrder = -10;

    // The load-time hook (before the first scene loads): registers both listeners, once.
    static void OnInitialize();

    static void OnEntitySpawnedEvent(EntitySpawnedEvent& entityEvent, Entity targetEntity, Entity sourceEntity);
    static void OnEntityDestroyedEvent(Events::EntityDestroyedEvent& entityEvent, Entity targetEntity, Entity sourceEntity);

    // The hidden, inactive holder under which active templates are copied; made again when gone.
    static Engine::Transform& GetOrCreateInactivePrefabParent();

private:
};

} // namespace Verrin::Entities::Spawning
