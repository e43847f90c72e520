#pragma once
// A magic particle hit the target entity: raised from the entity of the cluster (or bolt) the particle
// belongs to. Point and Normal are world space; Velocity is the particle's as it hit.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct MagicParticleHitEntityEvent {
    Engine::Vector3 Point;
    Engine::Vector3 Normal;
    Engine::Vector3 Velocity;
};

} // namespace WildWeave
