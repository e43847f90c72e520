#pragma once
// Returned by the registration of a generic listener, to attach a filter right away. Each operation
// replaces the listener's filter: the last one set wins, filters do not combine.
#include <memory>
#include <type_traits>
#include <utility>

#include "packages/entities/core/dispatch/EntityEventListenerDelegate.h"
#include "packages/entities/core/dispatch/EventListener.h"

namespace Verrin::Entities::Events {

template <class TEvent>
class ToEntityEventListenerContext;

template <class TEvent>
class EntityEventListenerContext {
public:
    using TargetAndSourceEntityFilter = Engine::Delegate<bool(Entity, Entity)>;

    EntityEventListenerContext() noexcept = default;
    explicit EntityEventListenerContext(std::shared_ptr<EventListener<TEvent>> listener) noexcept
        : _listener(std::move(listener)) {}

    EntityEventListenerContext WithFilter(std::shared_ptr<IEntityEventFilter<TEvent>> filter) const {
        if (_listener) _listener->Filter = std::move(filter);
        return *this;
    }

    EntityEventListenerContext Where(const EntityEventFilter<TEvent>& filter) const {
        return WithFilter(std::make_shared<EntityEventFilterDelegate<TEvent>>(filter));
    }

    EntityEventListenerContext Where(const TargetAndSourceEntityFilter& filter) const {
        return Where(EntityEventFilter<TEvent>::FromLambda(
            nullptr, [filter](const TEvent&, Entity target, Entity source) { return filter(target, source); }));
    }

    // Any callable taking (const TEvent&, Entity, Entity) or (Entity, Entity) and answering a bool.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, EntityEventFilter<TEvent>> &&
                 !std::is_same_v<std::decay_t<F>, TargetAndSourceEntityFilter>)
    EntityEventListenerContext Where(F&& filter) const {
        if constexpr (std::is_invocable_r_v<bool, std::decay_t<F>&, const TEvent&, Entity, Entity>) {
            return Where(EntityEventFilter<TEvent>::FromLambda(nullptr, std::forward<F>(filter)));
        } else {
            static_assert(std::is_invocable_r_v<bool, std::decay_t<F>&, Entity, Entity>,
                          "a filter takes (const TEvent&, Entity, Entity) or (Entity, Entity)");
            return Where(TargetAndSourceEntityFilter::FromLambda(nullptr, std::forward<F>(filter)));
        }
    }

    // The ready-made filters (defined in EntityEventFilters.h): the target is the entity (and, through
    // the returned context, optionally its children); a child of the entity at any depth; a direct
    // child; the target has the enabled component(s).
    ToEntityEventListenerContext<TEvent> To(Entity entity) const;
    EntityEventListenerContext ToChildrenOf(Entity entity) const;
    EntityEventListenerContext ToDirectChildrenOf(Entity entity) const;
    template <class TComponent>
    EntityEventListenerContext ToEntitiesWith() const;
    template <class TComponent1, class TComponent2>
    EntityEventListenerContext ToEntitiesWith() const;

    const std::shared_ptr<EventListener<TEvent>>& Listener() const noexcept { return _listener; }

private:
    std::shared_ptr<EventListener<TEvent>> _listener;
};

} // namespace Verrin::Entities::Events
