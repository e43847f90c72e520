#pragma once
// A magic particle hit the target entity. Raised from the entity of the particle cluster or lightning
// bolt the particle belongs to; the magic effect handlers read that source's MagicEffectCastComponent.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct MagicParticleHitEntityEvent {
    Engine::Vector3 Point;
    Engine::Vector3 Normal;
    Engine::Vector3 Velocity;
};

} // namespace WildWeave
