#pragma once
// List components on an entity. A disabled list component counts as absent.
#include <cstdint>

#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/ListComponent.h"

namespace Verrin::Entities {

template <class T>
bool Entity::TryGetList(Components::ListComponent<T>& list) const {
    return TryGet(list);
}

// The existing one, else a new one added for the entity (ComponentAlreadyAddedException when a disabled
// one is there).
template <class T>
Components::ListComponent<T> Entity::GetOrCreateList() const {
    Components::ListComponent<T> list;
    if (TryGetList(list)) return list;
    if (IsNull()) throw NullEntityException("Cannot get or add component on a null entity.");
    if (Components::EntityComponentsRegistry<Components::ListComponent<T>>::HasComponent(*this))
        throw ComponentAlreadyAddedException<Components::ListComponent<T>>();
    list = Components::ListComponent<T>(*this);
    Add(list);
    return list;
}

template <class T>
int32_t Entity::GetListCount() const {
    Components::ListComponent<T> list;
    return TryGetList(list) ? list.Count() : 0;
}

template <class T>
bool Entity::ClearList() const {
    Components::ListComponent<T> list;
    if (!TryGetList(list)) return false;
    list.Clear();
    return true;
}

// Through the registry: the component's Dispose clears the list with its events and gives it back.
template <class T>
bool Entity::RemoveList() const {
    return Components::EntityComponentsRegistry<Components::ListComponent<T>>::Remove(*this);
}

} // namespace Verrin::Entities
