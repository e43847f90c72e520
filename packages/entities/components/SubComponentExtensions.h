#pragma once
// Sub-components on an entity: entity.SetSub<Left>(grip), entity.GetSub<Left, Grip>().
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/components/Sub.h"

namespace Verrin::Entities {

template <class TOwner, class TSubComponent>
void Entity::SetSub(const TSubComponent& component) const {
    Set(Components::Sub<TOwner, TSubComponent>(component));
}

// MissingComponentException when there is none.
template <class TOwner, class TSubComponent>
TSubComponent& Entity::GetSub() const {
    return Components::EntityComponentsRegistry<Components::Sub<TOwner, TSubComponent>>::Get(*this).Component;
}

template <class TOwner, class TSubComponent>
bool Entity::TryGetSub(TSubComponent& component) const {
    Components::Sub<TOwner, TSubComponent> sub;
    const bool found = TryGet(sub);
    component = found ? sub.Component : TSubComponent{};
    return found;
}

// Without an enabled component: the registry's shared zero value, which must only be read.
template <class TOwner, class TSubComponent>
TSubComponent& Entity::TryGetSubByRef(bool& isValid) const {
    return TryGetByRef<Components::Sub<TOwner, TSubComponent>>(isValid).Component;
}

} // namespace Verrin::Entities
