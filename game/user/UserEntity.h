#pragma once
// The user's entity handle as a value of its own, so the container can bind it and other code can
// target the user (damage, scaling, voice commands). Same storage as an Entity: converts both ways
// without a check.
#include "game/entities/HandEntity.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Entities {

struct UserEntity {
    ::Verrin::Entities::Entity Entity;

    constexpr UserEntity() noexcept = default;
    constexpr UserEntity(::Verrin::Entities::Entity entity) noexcept : Entity(entity) {}
    constexpr operator ::Verrin::Entities::Entity() const noexcept { return Entity; }

    constexpr bool IsNull() const noexcept { return Entity.IsNull(); }
    // The fields of the user's HandsComponent; fail as a missing component when it is absent.
    ::WildWeave::HandEntity& LeftHand() const;
    ::WildWeave::HandEntity& RightHand() const;

    constexpr friend bool operator==(UserEntity a, UserEntity b) noexcept { return a.Entity == b.Entity; }
};
static_assert(sizeof(UserEntity) == sizeof(::Verrin::Entities::Entity));

} // namespace Verrin::WildWeave::Entities
