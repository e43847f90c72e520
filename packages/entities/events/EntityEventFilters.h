/*
 * Decides by an event's target whether a listener is to hear it, and gives the listener contexts
 * the operations that set such a filter. An operation builds its filter through
 * EntityEventFilters, which passes the call on to its nested Pool, and stores it on the listener
 * that the context points to. A listener has room for one filter, so the last operation of a chain
 * wins: To(door).IncludingChildren() first stores FilterToEntity and then overwrites it with
 * FilterToEntityAndChildren. The context operations are templates whose bodies stand here, so code
 * that calls them has to include this header.
 */
#pragma once
// Ready-made filters for event listeners, and the context operations that set them:
//
//   EntityEvents::SubscribeTo<Damage>(onDamage).To(door).IncludingChildren();
//   EntityEvents::SubscribeTo<Damage>(onDamage).ToEntitiesWith<HealthComponent>();
//
// The entity filters look at the target only (never the source or the event); the component filters
// need the target's components present and enabled. Each operation makes a new filter object and
// replaces the listener's filter. Main thread only.
#include <memory>

#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventListenerContext.h"
#include "packages/entities/core/dispatch/IEntityEventHandler.h"
#include "packages/entities/events/ToEntityEventListenerContext.h"

namespace Verrin::Entities::Events {

// A filter about one entity, which may be changed after the filter was set.
template <class TEvent>
class EntityFilter : public IEntityEventFilter<TEvent> {
public:
    // The entity stays default-constructed until SetEntity gives the filter one.
    EntityFilter() noexcept = default;
    // The entity type is written in full throughout the class because the accessor Entity() below
    // takes over the short name in this scope.
    explicit EntityFilter(::Verrin::Entities::Entity entity) noexcept : _entity(entity) {}

    ::Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    // IsValid reads the entity anew on each call, so a change counts from the next check on, for
    // every listener that holds this same filter object.
    void SetEntity(::Verrin::Entities::Entity entity) noexcept { _entity = entity; }

private:
    ::Verrin::Entities::Entity _entity;
};

// The narrowest entity filter: an event on a child of the entity is refused.
template <class TEvent>
class FilterToEntity final : public EntityFilter<TEvent> {
public:
    using EntityFilter<TEvent>::EntityFilter;
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // The this-> is needed here and in the sibling filters. The base class depends on TEvent,
        // so a bare Entity() would not find the accessor; it would name the entity type and
        // compare with a newly made default entity.
        return targetEntity == this->Entity();
    }
};

template <class TEvent>
class FilterToDirectChildren final : public EntityFilter<TEvent> {
public:
    using EntityFilter<TEvent>::EntityFilter;
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // The target is asked about its parent, not the other way round. There is no equality
        // test, so the entity's own events are left to FilterToEntityAndDirectChildren.
        return targetEntity.IsDirectChildOf(this->Entity());
    }
};

template <class TEvent>
class FilterToChildren final : public EntityFilter<TEvent> {
public:
    using EntityFilter<TEvent>::EntityFilter;
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // Uses IsChildOf where FilterToDirectChildren uses IsDirectChildOf; that call is the whole
        // difference between the two.
        return targetEntity.IsChildOf(this->Entity());
    }
};

template <class TEvent>
class FilterToEntityAndDirectChildren final : public EntityFilter<TEvent> {
public:
    using EntityFilter<TEvent>::EntityFilter;
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // The equality test is what lets the entity's own events through. It comes first, so the
        // hierarchy is not consulted when the target is the entity itself.
        return targetEntity == this->Entity() || targetEntity.IsDirectChildOf(this->Entity());
    }
};

template <class TEvent>
class FilterToEntityAndChildren final : public EntityFilter<TEvent> {
public:
    using EntityFilter<TEvent>::EntityFilter;
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // Both halves are needed when this filter replaces FilterToEntity in IncludingChildren:
        // without the equality test, widening would lose the events on the entity that To(entity)
        // had selected.
        return targetEntity == this->Entity() || targetEntity.IsChildOf(this->Entity());
    }
};

// Holds no state, so unlike the entity filters it has nothing to change after it was set.
template <class TEvent, class TComponent>
class FilterToEntitiesWithComponent final : public IEntityEventFilter<TEvent> {
public:
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // Looked up at each check and not remembered, so a target that gains or loses the
        // component after the registration is judged by what it has at that moment.
        return targetEntity.Has<TComponent>();
    }
};

template <class TEvent, class TComponent1, class TComponent2>
class FilterToEntitiesWithComponents final : public IEntityEventFilter<TEvent> {
public:
    bool IsValid(const TEvent&, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity) override {
        // Both components are required; when the first is missing the second is not looked up.
        return targetEntity.Has<TComponent1>() && targetEntity.Has<TComponent2>();
    }
};

// Makes the filters above; every call makes a new one. The entity filters come back as their own type,
// so that a caller who keeps one can move it to another entity later.
struct EntityEventFilters {
    // Takes the event type once for all its makers. It keeps no instances, so a filter lives only
    // as long as a listener or a caller holds its shared_ptr.
    template <class TEvent>
    struct Pool {
        static std::shared_ptr<FilterToEntity<TEvent>> ToEntity(Entity entity) {
            return std::make_shared<FilterToEntity<TEvent>>(entity);
        }
        static std::shared_ptr<FilterToChildren<TEvent>> ToChildrenOf(Entity entity) {
            return std::make_shared<FilterToChildren<TEvent>>(entity);
        }
        static std::shared_ptr<FilterToDirectChildren<TEvent>> ToDirectChildrenOf(Entity entity) {
            return std::make_shared<FilterToDirectChildren<TEvent>>(entity);
        }
        static std::shared_ptr<FilterToEntityAndChildren<TEvent>> ToEntityAndChildren(Entity entity) {
            return std::make_shared<FilterToEntityAndChildren<TEvent>>(entity);
        }
        static std::shared_ptr<FilterToEntityAndDirectChildren<TEvent>> ToEntityAndDirectChildren(Entity entity) {
            return std::make_shared<FilterToEntityAndDirectChildren<TEvent>>(entity);
        }
        // Only the component type has to be named here, since the event type comes from Pool.
        template <class TComponent>
        static std::shared_ptr<FilterToEntitiesWithComponent<TEvent, TComponent>> ToEntitiesWithComponent() {
            return std::make_shared<FilterToEntitiesWithComponent<TEvent, TComponent>>();
        }
        template <class TComponent1, class TComponent2>
        static std::shared_ptr<FilterToEntitiesWithComponents<TEvent, TComponent1, TComponent2>> ToEntitiesWithComponents() {
            return std::make_shared<FilterToEntitiesWithComponents<TEvent, TComponent1, TComponent2>>();
        }
    };

    // TEvent has to be written out by the caller, because the Entity argument gives nothing to
    // deduce it from.
    template <class TEvent>
    static std::shared_ptr<FilterToEntity<TEvent>> ToEntity(Entity entity) {
        return Pool<TEvent>::ToEntity(entity);
    }
    template <class TEvent>
    static std::shared_ptr<FilterToChildren<TEvent>> ToChildrenOf(Entity entity) {
        return Pool<TEvent>::ToChildrenOf(entity);
    }
    template <class TEvent>
    static std::shared_ptr<FilterToDirectChildren<TEvent>> ToDirectChildrenOf(Entity entity) {
        return Pool<TEvent>::ToDirectChildrenOf(entity);
    }
    template <class TEvent>
    static std::shared_ptr<FilterToEntityAndChildren<TEvent>> ToEntityAndChildren(Entity entity) {
        return Pool<TEvent>::ToEntityAndChildren(entity);
    }
    template <class TEvent>
    static std::shared_ptr<FilterToEntityAndDirectChildren<TEvent>> ToEntityAndDirectChildren(Entity entity) {
        return Pool<TEvent>::ToEntityAndDirectChildren(entity);
    }
    template <class TEvent, class TComponent>
    static std::shared_ptr<FilterToEntitiesWithComponent<TEvent, TComponent>> ToEntitiesWithComponent() {
        // The word template is required before the member's name, since Pool<TEvent> depends on
        // TEvent and the < would otherwise be read as a comparison.
        return Pool<TEvent>::template ToEntitiesWithComponent<TComponent>();
    }
    template <class TEvent, class TComponent1, class TComponent2>
    static std::shared_ptr<FilterToEntitiesWithComponents<TEvent, TComponent1, TComponent2>> ToEntitiesWithComponents() {
        return Pool<TEvent>::template ToEntitiesWithComponents<TComponent1, TComponent2>();
    }
};

// The children filters as free operations on a context.
struct EntityEventFilterExtensions {
    // Here TEvent is deduced from the context. The context is taken as const, yet the listener
    // behind it still gets the new filter.
    template <class TEvent>
    static EntityEventListenerContext<TEvent> ToChildrenOf(const EntityEventListenerContext<TEvent>& context, Entity entity) {
        return context.ToChildrenOf(entity);
    }
    template <class TEvent>
    static EntityEventListenerContext<TEvent> ToDirectChildrenOf(const EntityEventListenerContext<TEvent>& context,
                                                                 Entity entity) {
        return context.ToDirectChildrenOf(entity);
    }
};

// ---- The filter operations of the listener contexts ------------------------------------------------

template <class TEvent>
ToEntityEventListenerContext<TEvent> EntityEventListenerContext<TEvent>::To(Entity entity) const {
    // The context that WithFilter returns is dropped, because the caller gets another type: one
    // that also carries the entity, which IncludingChildren and IncludingDirectChildren need for
    // building their filter. Both contexts point to the same listener.
    WithFilter(EntityEventFilters::ToEntity<TEvent>(entity));
    return ToEntityEventListenerContext<TEvent>(entity, _listener);
}

template <class TEvent>
EntityEventListenerContext<TEvent> EntityEventListenerContext<TEvent>::ToChildrenOf(Entity entity) const {
    // Returns the plain context, which keeps no entity, so IncludingChildren cannot follow in the
    // chain.
    return WithFilter(EntityEventFilters::ToChildrenOf<TEvent>(entity));
}

template <class TEvent>
EntityEventListenerContext<TEvent> EntityEventListenerContext<TEvent>::ToDirectChildrenOf(Entity entity) const {
    return WithFilter(EntityEventFilters::ToDirectChildrenOf<TEvent>(entity));
}

template <class TEvent>
template <class TComponent>
EntityEventListenerContext<TEvent> EntityEventListenerContext<TEvent>::ToEntitiesWith() const {
    // Chaining does not add up requirements: ToEntitiesWith<A>().ToEntitiesWith<B>() ends with the
    // filter for B alone. Use the form with two components to ask for both.
    return WithFilter(EntityEventFilters::ToEntitiesWithComponent<TEvent, TComponent>());
}

template <class TEvent>
template <class TComponent1, class TComponent2>
EntityEventListenerContext<TEvent> EntityEventListenerContext<TEvent>::ToEntitiesWith() const {
    // Chosen over the form above by the number of component types given.
    return WithFilter(EntityEventFilters::ToEntitiesWithComponents<TEvent, TComponent1, TComponent2>());
}

template <class TEvent>
ToEntityEventListenerContext<TEvent> ToEntityEventListenerContext<TEvent>::IncludingChildren() const {
    // A context without a listener, such as a default-constructed one, is left as it is and still
    // returned, so a chain goes on without effect. The filter is written straight into the
    // listener, so every copy of this context sees the change.
    if (_listener) _listener->Filter = EntityEventFilters::ToEntityAndChildren<TEvent>(_entity);
    return *this;
}

template <class TEvent>
ToEntityEventListenerContext<TEvent> ToEntityEventListenerContext<TEvent>::IncludingDirectChildren() const {
    // Called after IncludingChildren, this narrows the listener again, since the filter is
    // replaced and not combined.
    if (_listener) _listener->Filter = EntityEventFilters::ToEntityAndDirectChildren<TEvent>(_entity);
    return *this;
}

} // namespace Verrin::Entities::Events
