#pragma once
// Pushes on a simulation's particles from main-thread code between physics steps. A push moves the
// position, not the previous one, so it acts as a change of velocity in the next step; both scale by the
// frame time. A simulation without particles (disabled) is left alone.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "packages/verlet/VerletSimulation.h"

namespace Verrin::Verlet {

class VerletSimulationExtensions {
public:
    // Every particle inside the cone from `origin` along `force`, weighted by the smaller of
    // 1 - angle/`angle` (degrees) and 1 - its distance/`distance`, each clamped to 0..1. A particle at
    // the origin counts as on the axis and at distance 0 (weight 1).
    static void AddForceInCone(VerletSimulation& verletSimulation, Engine::Vector3 origin, Engine::Vector3 force,
                               float distance, float angle);
    // One particle. An index outside 0..Count-1 logs "Index is outside of the particle array length."
    // and moves nothing.
    static void AddForceAtBoneIndex(VerletSimulation& verletSimulation, int32_t index, Engine::Vector3 force);
};

} // namespace Verrin::Verlet
