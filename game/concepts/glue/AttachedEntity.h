#pragma once
// One link of an entity's set of attached entities (HashSetComponent<AttachedEntity>): the entity on the
// other side. Equal and hashed as that entity.
#include <cstddef>
#include <functional>

#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct AttachedEntity {
    Verrin::Entities::Entity Entity;

    friend bool operator==(const AttachedEntity& a, const AttachedEntity& b) noexcept { return a.Entity == b.Entity; }
};

} // namespace WildWeave

template <>
struct std::hash<WildWeave::AttachedEntity> {
    std::size_t operator()(const WildWeave::AttachedEntity& attached) const noexcept {
        return std::hash<Verrin::Entities::Entity>()(attached.Entity);
    }
};
