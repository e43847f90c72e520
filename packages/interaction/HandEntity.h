#pragma once
// The entity of one of the player's hands, as a typed entity: the same 64-bit handle, converting to
// and from Entity freely (entity.As<HandEntity>() views an entity in place).
#include "packages/entities/core/Entity.h"

namespace Verrin::Interaction {

struct HandEntity {
    Entities::Entity Entity;

    constexpr HandEntity() noexcept = default;
    constexpr HandEntity(Entities::Entity entity) noexcept : Entity(entity) {}

    constexpr bool IsNull() const noexcept { return Entity.IsNull(); }
    constexpr operator Entities::Entity() const noexcept { return Entity; }
    constexpr friend bool operator==(HandEntity a, HandEntity b) noexcept { return a.Entity == b.Entity; }
};

} // namespace Verrin::Interaction
