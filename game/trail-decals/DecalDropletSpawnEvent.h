#pragma once
// Asks the droplet renderers of the target entity for a new droplet at a world point of its surface,
// with the surface normal there (world space). Raised by blades as they pass through an entity.
#include "engine/math/Vector3.h"

namespace Verrin::WildWeave {

struct DecalDropletSpawnEvent {
    Engine::Vector3 Position;
    Engine::Vector3 Normal;
};

} // namespace Verrin::WildWeave
