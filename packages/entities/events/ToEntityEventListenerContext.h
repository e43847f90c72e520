#pragma once
// Returned where a listener was tied to one entity (EntityEventListenerContext::To, the entity-first
// registrations), to widen its filter to that entity's children right away. Each operation replaces the
// listener's filter. Defined in EntityEventFilters.h.
//
// A listener registered in an entity's own target list hears only events on that entity, whatever its
// filter says: widening it lets nothing more through. Widen a generic listener (To(entity) on its
// context) to hear the children's events.
#include <memory>
#include <utility>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EventListener.h"

namespace Verrin::Entities::Events {

template <class TEvent>
class ToEntityEventListenerContext {
public:
    ToEntityEventListenerContext() noexcept = default;
    ToEntityEventListenerContext(::Verrin::Entities::Entity entity, std::shared_ptr<EventListener<TEvent>> listener) noexcept
        : _entity(entity), _listener(std::move(listener)) {}

    // FilterToEntityAndChildren of the entity.
    ToEntityEventListenerContext IncludingChildren() const;
    // FilterToEntityAndDirectChildren of the entity.
    ToEntityEventListenerContext IncludingDirectChildren() const;

    ::Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    const std::shared_ptr<EventListener<TEvent>>& Listener() const noexcept { return _listener; }

private:
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<EventListener<TEvent>> _listener;
};

} // namespace Verrin::Entities::Events
