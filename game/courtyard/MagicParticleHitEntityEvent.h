#pragma once
// A magic particle struck the target entity: raised on it from the entity of the cast cluster or
// lightning bolt the particle belongs to. The magic effects read the cast's settings from that source
// (MagicEffectCastComponent). World-space point and surface normal of the hit, and the particle's
// velocity; a lightning bolt's hits carry zeros.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct MagicParticleHitEntityEvent {
    Engine::Vector3 Point;
    Engine::Vector3 Normal;
    Engine::Vector3 Velocity;
};

} // namespace WildWeave
