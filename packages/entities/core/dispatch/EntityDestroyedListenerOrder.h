#pragma once
// The framework's own listeners of EntityDestroyedEvent and where each runs: the band it is registered
// in and the order it gives there (its stored order is the band's centre plus that order). The
// registries, the scene-object proxies and the spawner rely on this sequence:
//
//   Before  MarkBeingDestroyed      IsBeingDestroyedComponent added to the target (unless Null)
//   During  SpawnerDespawn          an entity spawned from a template: its scene object is queued for
//                                   despawn and the event consumed, which passes over the next step
//   During  SceneObjectDestruction  the entity's proxy, as target listener, destroys its scene object
//   After   TargetListenerCleanUp   each event type's listener store drops the target's own listeners
//   After   ComponentRemoval        each registry removes the target's component, at this order plus
//                                   the type's RemoveOrderOffset (ties: registries in order of first use)
//   After   MarkDestroyed           IsDestroyedComponent added to the target (unless Null)
//
// The two During steps belong to the spawner and the scene-object proxies: they register with
// Implement<EntityDestroyedEvent>(..., SpawnerDespawn) and RegisterTargetEntityEventHandlerDuring(entity,
// ..., SceneObjectDestruction). Game listeners of the destruction pick orders around these.
#include <cstdint>

namespace Verrin::Entities::Events {

struct EntityDestroyedListenerOrder {
    static constexpr int32_t MarkBeingDestroyed = -9999;
    static constexpr int32_t SpawnerDespawn = 190;
    static constexpr int32_t SceneObjectDestruction = 200;
    static constexpr int32_t TargetListenerCleanUp = 0;
    static constexpr int32_t ComponentRemoval = 1000;
    static constexpr int32_t MarkDestroyed = 99999;
};

} // namespace Verrin::Entities::Events
