/*
 * Forwards the requester calls on an entity to WantToAddComponentSystem<TComponent>, passing the
 * entity and the key, so the rules for requests live in one place.
 */
#pragma once
// Requester-counted components on an entity: entity.WantToAdd<ZeroGravityComponent>(this).
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/components/WantToAddComponentSystem.h"

namespace Verrin::Entities {

template <class TComponent>
bool Entity::WantToAdd(const ObjectKey& key) const {
    return WantToAddComponentSystem<TComponent>::WantToAdd(*this, key);
}

template <class TComponent>
bool Entity::WantToRemove(const ObjectKey& key) const {
    return WantToAddComponentSystem<TComponent>::WantToRemove(*this, key);
}

template <class TComponent>
bool Entity::WantToSet(const ObjectKey& key, bool add) const {
    return add ? WantToAdd<TComponent>(key) : WantToRemove<TComponent>(key);
}

// Removes TComponent itself, then every request; whether there were requests.
template <class TComponent>
bool Entity::WantToRemoveAll() const {
    // The system's bulk removal leaves TComponent in place, so it is taken off here. A TComponent
    // that nobody requested goes too, and the answer is then still false.
    Remove<TComponent>();
    return WantToAddComponentSystem<TComponent>::WantToRemoveAll(*this);
}

} // namespace Verrin::Entities
