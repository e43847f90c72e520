#pragma once
// Typed views of an entity. A typed entity is a standard-layout value type whose only content is an
// Entity (the player's UserEntity, a HandEntity); As<T>() reinterprets the entity in place.
#include <type_traits>

#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

namespace Detail {
template <class TToEntity>
constexpr void CheckTypedEntity() {
    static_assert(std::is_standard_layout_v<TToEntity>, "a typed entity is a standard-layout struct");
    static_assert(sizeof(TToEntity) == sizeof(Entity) && alignof(TToEntity) == alignof(Entity),
                  "a typed entity holds exactly one Entity");
}
} // namespace Detail

template <class TToEntity>
TToEntity& Entity::As() {
    Detail::CheckTypedEntity<TToEntity>();
    return *reinterpret_cast<TToEntity*>(this);
}

template <class TToEntity>
const TToEntity& Entity::As() const {
    Detail::CheckTypedEntity<TToEntity>();
    return *reinterpret_cast<const TToEntity*>(this);
}

} // namespace Verrin::Entities
