#pragma once
// The usual way to raise an entity event: entity.Event(hit).From(attacker).PropagateToParents().Invoke().
//
// Invoke raised while another dispatch runs is queued and runs when the outermost dispatch ends, as a
// new outermost dispatch (depth first: what its own listeners queue runs before the next queued work).
// InvokeImmediately dispatches at once, also inside another dispatch. With propagation the event then
// goes on to the target's parents, nearest first, until one consumes it with stopping effect (a Before
// or After listener; taking it in the During band does not stop it) or an entity carrying an enabled
// BlockEventPropagationComponent is reached (the target's own blocks it altogether). Every parent sees
// the value as the listeners before it left it, with the same source.
//
// Failures of listeners stay inside the dispatch. Queued and delayed runs that fail are logged by the
// queue or the timer that runs them, and the work after them still runs. Main thread only.
#include <utility>

#include "engine/base/Delegate.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/components/ChildEntityParentIterator.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::Entities::Events {

template <class TEvent>
class EntityEventInvokeBuilder {
public:
    EntityEventInvokeBuilder() = default;
    EntityEventInvokeBuilder(Entity targetEntity, TEvent entityEvent)
        : _entityEvent(std::move(entityEvent)), _targetEntity(targetEntity) {}

    // The fluent steps change the builder and hand it on (a temporary by value).
    EntityEventInvokeBuilder& From(Entity entity) & {
        _sourceEntity = entity;
        return *this;
    }
    EntityEventInvokeBuilder From(Entity entity) && { return std::move(From(entity)); }
    EntityEventInvokeBuilder& FromSelf() & { return From(_targetEntity); }
    EntityEventInvokeBuilder FromSelf() && { return std::move(FromSelf()); }
    // The current target becomes the source and `entity` the target.
    EntityEventInvokeBuilder& To(Entity entity) & {
        _sourceEntity = _targetEntity;
        _targetEntity = entity;
        return *this;
    }
    EntityEventInvokeBuilder To(Entity entity) && { return std::move(To(entity)); }
    EntityEventInvokeBuilder& PropagateToParents() & {
        _propagateToParents = true;
        return *this;
    }
    EntityEventInvokeBuilder PropagateToParents() && { return std::move(PropagateToParents()); }

    static Entity GetTargetEntity(const EntityEventInvokeBuilder& builder) noexcept { return builder._targetEntity; }
    static Entity GetSourceEntity(const EntityEventInvokeBuilder& builder) noexcept { return builder._sourceEntity; }

    // Queued when a dispatch is under way (a copy of the builder runs Invoke again later), else at once.
    // Answers the target either way.
    Entity Invoke() {
        if (EntityEvents::IsInvoking()) {
            EntityEvents::OnFinishedInvoking() += RunLater();
            return _targetEntity;
        }
        return InvokeImmediately();
    }

    // Listeners change this builder's event.
    Entity InvokeImmediately();

    // Invoke on a copy once `delay` seconds have passed: unscaled time when realtime, else scaled game
    // time (both stand still while the game is paused). Answers the target at once.
    Entity InvokeDelayed(float delay, bool realtime = true) const {
        if (realtime)
            Common::DelayedInvoke::DelayUnscaled(RunLater(), delay);
        else
            Common::DelayedInvoke::DelayScaled(RunLater(), delay);
        return _targetEntity;
    }

private:
    Engine::Action RunLater() const {
        // Each run works on its own copy, so the stored builder stays as it was queued.
        return Engine::Action::FromLambda(nullptr, [builder = *this] {
            EntityEventInvokeBuilder run = builder;
            run.Invoke();
        });
    }

    TEvent _entityEvent{};
    Entity _targetEntity;
    Entity _sourceEntity;
    bool _propagateToParents = false;
};

template <class TEvent>
Entity EntityEventInvokeBuilder<TEvent>::InvokeImmediately() {
    using Components::BlockEventPropagationComponent;
    EntityEvents::Invoke(_entityEvent, _targetEntity, _sourceEntity);
    if (EntityEvents::LastEventWasConsumed() || !_propagateToParents ||
        _targetEntity.Has<BlockEventPropagationComponent>())
        return _targetEntity;
    for (const Entity parent : _targetEntity.Parents()) {
        if (parent.Has<BlockEventPropagationComponent>()) break;
        EntityEvents::Invoke(_entityEvent, parent, _sourceEntity);
        if (EntityEvents::LastEventWasConsumed()) break;
    }
    return _targetEntity;
}

} // namespace Verrin::Entities::Events

namespace Verrin::Entities {

template <class TEvent>
Events::EntityEventInvokeBuilder<TEvent> Entity::Event() const {
    return Events::EntityEventInvokeBuilder<TEvent>(*this, TEvent{});
}

template <class TEvent>
Events::EntityEventInvokeBuilder<TEvent> Entity::Event(const TEvent& entityEvent) const {
    return Events::EntityEventInvokeBuilder<TEvent>(*this, entityEvent);
}

} // namespace Verrin::Entities
