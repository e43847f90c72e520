#pragma once
// Counters on an entity. Increment and Decrement get or add the counter component (for a key: the
// key's value of the entity's object-keyed multi-component), step it in place, announce the component's
// changed event on the entity with Invoke (queued while a dispatch runs) and answer the count as
// stored afterwards. There is no lower bound.
#include <cstdint>

#include "packages/entities/events/EntityComponentChangedEventExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/ICounterComponent.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"

namespace Verrin::Entities::Components::Detail {

template <class TComponent>
int32_t StepCounter(Entity entity, int32_t step) {
    static_assert(ICounterComponent<TComponent>, "a counter component has Count() and SetCount(int32_t)");
    TComponent& counter = entity.GetOrAdd<TComponent>();
    const int32_t count = static_cast<int32_t>(counter.Count()) + step;
    counter.SetCount(count);
    entity.ComponentChangedEvent(counter).Invoke();
    bool exists = false;
    const TComponent& stored = EntityComponentsRegistry<TComponent>::TryGetByRef(entity, exists);
    return exists ? static_cast<int32_t>(stored.Count()) : count;
}

template <class TComponent>
int32_t StepCounter(Entity entity, const ObjectKey& key, int32_t step) {
    static_assert(ICounterComponent<TComponent>, "a counter component has Count() and SetCount(int32_t)");
    TComponent& counter = entity.GetOrAdd<TComponent>(key, TComponent{});
    const int32_t count = static_cast<int32_t>(counter.Count()) + step;
    counter.SetCount(count);
    entity.ComponentChangedEvent(counter).Invoke();
    bool exists = false;
    const TComponent& stored = entity.TryGetByRef<TComponent>(key, exists);
    return exists ? static_cast<int32_t>(stored.Count()) : count;
}

} // namespace Verrin::Entities::Components::Detail

namespace Verrin::Entities {

template <class TComponent>
int32_t Entity::Increment() const {
    return Components::Detail::StepCounter<TComponent>(*this, 1);
}

template <class TComponent>
int32_t Entity::Decrement() const {
    return Components::Detail::StepCounter<TComponent>(*this, -1);
}

template <class TComponent>
int32_t Entity::Increment(const ObjectKey& key) const {
    return Components::Detail::StepCounter<TComponent>(*this, key, 1);
}

template <class TComponent>
int32_t Entity::Decrement(const ObjectKey& key) const {
    return Components::Detail::StepCounter<TComponent>(*this, key, -1);
}

// The enabled counter's count, else a default component's.
template <class TComponent>
int32_t Entity::GetCounter() const {
    return static_cast<int32_t>(GetOrDefault<TComponent>().Count());
}

template <class TComponent>
int32_t Entity::GetCounter(const ObjectKey& key) const {
    return static_cast<int32_t>(GetOrDefault<TComponent>(key, TComponent{}).Count());
}

} // namespace Verrin::Entities
