#pragma once
// Value components on an entity: entity.AddOrReplaceValue(body), entity.GetValue<Body*>().
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/ValueComponent.h"

namespace Verrin::Entities {

template <class TValue>
void Entity::AddOrReplaceValue(const TValue& value) const {
    AddOrReplace(Components::ValueComponent<TValue>(value));
}

// Adds only when the entity has none; whether it added.
template <class TValue>
bool Entity::TryAddValue(const TValue& value) const {
    return TryAdd(Components::ValueComponent<TValue>(value));
}

// MissingComponentException when there is none.
template <class TValue>
TValue& Entity::GetValue() const {
    return Components::EntityComponentsRegistry<Components::ValueComponent<TValue>>::Get(*this).Value;
}

// The enabled component's value, else the default value and false.
template <class TValue>
bool Entity::TryGetValue(TValue& value) const {
    Components::ValueComponent<TValue> component;
    const bool found = TryGet(component);
    value = found ? component.Value : TValue{};
    return found;
}

template <class TValue>
bool Entity::RemoveValue() const {
    return Components::EntityComponentsRegistry<Components::ValueComponent<TValue>>::Remove(*this);
}

} // namespace Verrin::Entities
