/*
 * Expresses each way of destroying an entity as one use of the destroyed-event builder. None of
 * them asks for propagation, so the event is raised on this entity and not on its parents.
 */
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"

#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace Verrin::Entities {

Events::EntityEventInvokeBuilder<Events::EntityDestroyedEvent> Entity::DestroyedEvent() const {
    return Event<Events::EntityDestroyedEvent>();
}

void Entity::Destroy() const { Destroy(*this); }

void Entity::Destroy(Entity sourceEntity) const { DestroyedEvent().From(sourceEntity).Invoke(); }

// From is not called, so the source stays the builder's default entity, whereas Destroy() passes
// the entity itself.
Entity Entity::DelayedDestroy(float delay, bool realtime) const { return DestroyedEvent().InvokeDelayed(delay, realtime); }

Entity Entity::DelayedDestroy(Entity sourceEntity, float delay, bool realtime) const {
    return DestroyedEvent().From(sourceEntity).InvokeDelayed(delay, realtime);
}

} // namespace Verrin::Entities
