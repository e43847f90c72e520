#pragma once
// Set components on an entity. A disabled set component counts as absent.
#include <cstdint>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/HashSetComponent.h"

namespace Verrin::Entities {

template <class T>
bool Entity::TryGetHashSet(Components::HashSetComponent<T>& set) const {
    return TryGet(set);
}

// The existing one, else a new one added for the entity (ComponentAlreadyAddedException when a disabled
// one is there).
template <class T>
Components::HashSetComponent<T> Entity::GetOrCreateHashSet() const {
    Components::HashSetComponent<T> set;
    if (TryGetHashSet(set)) return set;
    if (IsNull()) throw NullEntityException("Cannot get or add component on a null entity.");
    if (Components::EntityComponentsRegistry<Components::HashSetComponent<T>>::HasComponent(*this))
        throw ComponentAlreadyAddedException<Components::HashSetComponent<T>>();
    set = Components::HashSetComponent<T>(*this);
    Add(set);
    return set;
}

template <class T>
int32_t Entity::GetHashSetCount() const {
    Components::HashSetComponent<T> set;
    return TryGetHashSet(set) ? set.Count() : 0;
}

} // namespace Verrin::Entities
