/*
 * Adds outside pushes to a running chain by writing its positions through the view from
 * Particles(). Both functions must run while no step's jobs are pending, since they write the same
 * array.
 */
#include "packages/verlet/VerletSimulationExtensions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace Verrin::Verlet {

using Engine::Mathf;
using Engine::Vector3;

void VerletSimulationExtensions::AddForceInCone(VerletSimulation& verletSimulation, Vector3 origin, Vector3 force,
                                               float distance, float angle) {
    const float frameTime = Engine::Time::deltaTime();
    for (Vector3& particle : verletSimulation.Particles()) {
        const Vector3 to = particle - origin;
        // Angle is in degrees, like the `angle` limit it is divided by.
        const float a = Vector3::Angle(force, to);
        const float angleWeight = 1.0f - Mathf::Clamp01(a / angle);
        const float distanceWeight = 1.0f - Mathf::Clamp01(to.magnitude() / distance);
        // At 30 of 40 degrees and 1 of 2 units the weights are 0.25 and 0.5, so a quarter of the
        // force applies. The iterator yields references, so this writes into the simulation.
        particle += force * (std::min(angleWeight, distanceWeight) * frameTime);
    }
}

// A chain without particles has a count of 0, so any index ends in the error branch.
void VerletSimulationExtensions::AddForceAtBoneIndex(VerletSimulation& verletSimulation, int32_t index, Vector3 force) {
    ParticlesArray particles = verletSimulation.Particles();
    if (index < 0 || index >= particles.Count()) {
        Engine::Log::Error("Index is outside of the particle array length.", &verletSimulation);
        return;
    }
    particles[index] += force * Engine::Time::deltaTime();
}

} // namespace Verrin::Verlet
