#include "packages/entities/core/components/EntityDestroyComponentAdder.h"

#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"

namespace Verrin::Entities::Components {

void EntityDestroyComponentAdder::OnInitialize() {
    using Full = Events::EntityEventListenerDelegateFull<Events::EntityDestroyedEvent>::EntityEventHandler;
    Events::EntityEvents::SubscribeToBefore<Events::EntityDestroyedEvent>(Full::From(&OnEntityIsBeingDestroyed),
                                                                   Events::EntityDestroyedListenerOrder::MarkBeingDestroyed);
    Events::EntityEvents::SubscribeTo<Events::EntityDestroyedEvent>(Full::From(&OnEntityDestroyed),
                                                             Events::EntityDestroyedListenerOrder::MarkDestroyed);
}

void EntityDestroyComponentAdder::OnEntityIsBeingDestroyed(Events::EntityDestroyedEvent&, Entity targetEntity, Entity) {
    if (targetEntity.IsNull()) return;
    EntityComponentsRegistry<IsBeingDestroyedComponent>::TryAdd(targetEntity, IsBeingDestroyedComponent{});
}

void EntityDestroyComponentAdder::OnEntityDestroyed(Events::EntityDestroyedEvent&, Entity targetEntity, Entity) {
    if (targetEntity.IsNull()) return;
    EntityComponentsRegistry<IsDestroyedComponent>::TryAdd(targetEntity, IsDestroyedComponent{});
}

} // namespace Verrin::Entities::Components
