#pragma once
// One point force queued on a water surface until its next update.
#include "engine/math/Vector2.h"

namespace Verrin::WavePropagation {

struct AppliedForce {
    // Surface coordinates, 0 to 1 on each axis.
    Engine::Vector2 Position;
    float Magnitude = 0.0f;
    float Radius = 0.0f;
    float StartFadeRadius = 0.0f;
};

} // namespace Verrin::WavePropagation
