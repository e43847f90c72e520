#pragma once
// The building operations of EntityContextExtensions as members, for contexts that derive from this
// (CRTP), so that a chain reads Entity::Build().With(health).WithValue(body). Each acts on the context's
// entity and returns the context unchanged. Defined in EntityContextExtensions.h.
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

class ObjectKey;

template <class TContext>
struct EntityContextOperations {
    template <class TComponent>
    TContext With(const TComponent& component) const;
    template <class TComponent>
    TContext With(::Verrin::Entities::Entity key, const TComponent& component) const;
    template <class TComponent>
    TContext With(const ObjectKey& key, const TComponent& component) const;
    template <class TKey, class TComponent>
        requires Components::MultiComponentValueKey<TKey>
    TContext With(const TKey& key, const TComponent& component) const;
    template <class TValue>
    TContext WithValue(const TValue& value) const;
    template <class TComponent>
    TContext Without() const;
    template <class TValue>
    TContext WithoutValue() const;

private:
    const TContext& Self() const noexcept { return static_cast<const TContext&>(*this); }
};

} // namespace Verrin::Entities
