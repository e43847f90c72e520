#pragma once
// Flags on an entity. The writes get or add the component (an entity without one gets a zero one) and
// change it in place; the reads take a missing or disabled component as zero flags.
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/components/FlagsComponent.h"

namespace Verrin::Entities {

template <class TEnum>
void Entity::SetFlags(TEnum flags) const {
    GetOrAdd<Components::FlagsComponent<TEnum>>().Flags = flags;
}

template <class TEnum>
void Entity::AddFlags(TEnum flag) const {
    Components::FlagsComponentExtensions::AddFlagsUnsafe(GetOrAdd<Components::FlagsComponent<TEnum>>().Flags, flag);
}

template <class TEnum>
void Entity::RemoveFlags(TEnum flag) const {
    Components::FlagsComponentExtensions::RemoveFlagsUnsafe(GetOrAdd<Components::FlagsComponent<TEnum>>().Flags, flag);
}

template <class TEnum>
TEnum Entity::GetFlags() const {
    Components::FlagsComponent<TEnum> component;
    return TryGet(component) ? component.Flags : TEnum{};
}

template <class TEnum>
bool Entity::HasFlags(TEnum flag) const {
    return Components::FlagsComponentExtensions::HasFlagsUnsafe(GetFlags<TEnum>(), flag);
}

// True when the flags are zero (also without a flags component).
template <class TEnum>
bool Entity::HasFlags() const {
    return HasFlags<TEnum>(TEnum{});
}

} // namespace Verrin::Entities
