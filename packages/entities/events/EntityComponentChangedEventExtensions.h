#pragma once
// entity.ComponentChangedEvent(component): the raising of EntityComponentChangedEvent<TComponent> with
// that value on the entity, for code that changed a component in place and announces it. Nothing is
// raised until the builder's Invoke or InvokeImmediately.
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace Verrin::Entities {

template <class TComponent>
Events::EntityEventInvokeBuilder<Events::EntityComponentChangedEvent<TComponent>> Entity::ComponentChangedEvent(
    const TComponent& component) const {
    return Event(Events::EntityComponentChangedEvent<TComponent>{component});
}

} // namespace Verrin::Entities
