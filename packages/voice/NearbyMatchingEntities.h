#pragma once
// Put by the target finder on the chosen target of a command that names several objects: the further
// matching entities, in the finder's order.
#include <vector>

#include "packages/entities/core/Entity.h"

namespace Verrin::Voice {

struct NearbyMatchingEntities {
    std::vector<Entities::Entity> Entities;
};

} // namespace Verrin::Voice
