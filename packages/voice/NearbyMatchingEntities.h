#pragma once
// Put by the target finder on the chosen target of a command that names several objects: the further
// matching entities, in the finder's order.
#include <cstdint>
#include <vector>

#include "packages/entities/core/Entity.h"

namespace Verrin::Voice {

struct NearbyMatchingEntities {
    std::vector<Entities::Entity> Entities;

    // An empty list with room for that many entities (none for a negative count).
    static NearbyMatchingEntities Create(int32_t initialCapacity) {
        NearbyMatchingEntities component;
        if (initialCapacity > 0) component.Entities.reserve(static_cast<std::size_t>(initialCapacity));
        return component;
    }
};

} // namespace Verrin::Voice
