#pragma once
// Something exploded: where, how far it reaches and how hard it pushes. Raised on no particular entity.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct ExplosionEvent {
    Engine::Vector3 ExplosionOrigin = Engine::Vector3::zero();
    float ExplosionRadius = 0.0f;
    float ExplosionForce = 0.0f;
};

} // namespace WildWeave
