/*
 * Marks entities on their way through destruction: a handler subscribed with SubscribeToBefore
 * adds IsBeingDestroyedComponent, and one subscribed with SubscribeTo adds IsDestroyedComponent.
 * OnInitialize makes both subscriptions, so it has to run before a destruction can leave a marker.
 */
#include "packages/entities/EntityDestroyComponentAdder.h"

#include "packages/entities/EntityComponentsRegistry.h"

namespace Verrin::Entities::Components {

void EntityDestroyComponentAdder::OnInitialize() {
    using Full = Events::EntityEventListenerDelegateFull<Events::EntityDestroyedEvent>::EntityEventHandler;
    Events::EntityEvents::SubscribeToBefore<Events::EntityDestroyedEvent>(Full::From(&OnEntityIsBeingDestroyed), -9999);
    Events::EntityEvents::SubscribeTo<Events::EntityDestroyedEvent>(Full::From(&OnEntityDestroyed), 99999);
}

void EntityDestroyComponentAdder::OnEntityIsBeingDestroyed(Events::EntityDestroyedEvent&, Entity targetEntity, Entity) {
    // The null entity, id 0, is skipped here and in OnEntityDestroyed, so neither handler stores a
    // marker under it.
    if (targetEntity.IsNull()) return;
    EntityComponentsRegistry<IsBeingDestroyedComponent>::TryAdd(targetEntity, IsBeingDestroyedComponent{});
}

void EntityDestroyComponentAdder::OnEntityDestroyed(Events::EntityDestroyedEvent&, Entity targetEntity, Entity) {
    if (targetEntity.IsNull()) return;
    EntityComponentsRegistry<IsDestroyedComponent>::TryAdd(targetEntity, IsDestroyedComponent{});
}

} // namespace Verrin::Entities::Components
