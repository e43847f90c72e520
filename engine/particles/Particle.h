#pragma once
// One particle as the buffer calls copy it out and back. Position and velocity are in the system's
// simulation space (its transform's space when local, world space when world). A particle whose
// remaining lifetime is 0 or less is removed at the system's next step.
#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace Engine {

class ParticleSystem;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color32 startColor{255, 255, 255, 255};
    float startSize = 1.0f;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    // Drives the particle's own random picks (between two constants or curves).
    uint32_t randomSeed = 0;

    // The start colour tinted by the system's colour over lifetime at the particle's age.
    Color32 GetCurrentColor(const ParticleSystem& system) const;
    // Age over lifetime, 0 at birth and 1 at death.
    float NormalizedAge() const noexcept {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

} // namespace Engine
