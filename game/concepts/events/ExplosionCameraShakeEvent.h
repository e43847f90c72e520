#pragma once
// An explosion the camera should feel: where it went off and how strongly, raised on the exploding
// entity.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct ExplosionCameraShakeEvent {
    Engine::Vector3 ExplosionOrigin = Engine::Vector3::zero();
    float ExplosionMultiplier = 1.0f;
};

} // namespace WildWeave
