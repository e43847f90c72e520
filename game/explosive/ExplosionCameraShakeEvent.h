#pragma once
// An explosion's request to shake the player's camera: where it went off and how strong it was (1 for
// an ordinary blast). Raised on any entity, or on none.
#include "engine/math/Vector3.h"

namespace Verrin::WildWeave::Explosive {

struct ExplosionCameraShakeEvent {
    Engine::Vector3 ExplosionOrigin = Engine::Vector3::zero();
    float ExplosionMultiplier = 1.0f;
};

} // namespace Verrin::WildWeave::Explosive
