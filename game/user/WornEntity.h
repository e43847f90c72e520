/*
 * Wraps one entity in a type of its own whose equality and hash come wholly from that entity, so
 * it can be compared and used as a key in hashed containers.
 */
#pragma once
// One thing an entity wears: the element of the wearer's list component of worn entities.
#include <cstddef>
#include <functional>

#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Entities {

struct WornEntity {
    ::Verrin::Entities::Entity Entity;

    constexpr WornEntity() noexcept = default;
    // Explicit, so a plain entity does not convert silently.
    constexpr explicit WornEntity(::Verrin::Entities::Entity entity) noexcept : Entity(entity) {}

    constexpr bool Equals(WornEntity other) const noexcept { return Entity == other.Entity; }
    constexpr int32_t GetHashCode() const noexcept { return Entity.GetHashCode(); }
    constexpr friend bool operator==(WornEntity a, WornEntity b) noexcept { return a.Entity == b.Entity; }
};

} // namespace Verrin::WildWeave::Entities

template <>
struct std::hash<Verrin::WildWeave::Entities::WornEntity> {
    // Built on the entity's own hash to agree with operator==, as hashed containers require of
    // equal keys.
    std::size_t operator()(Verrin::WildWeave::Entities::WornEntity e) const noexcept {
        return std::hash<Verrin::Entities::Entity>{}(e.Entity);
    }
};
