/*
 * Computes the world and local boxes around a system's live particles. Both public queries go
 * through ParticleBounds, which picks one matrix from simulation space to the requested space,
 * then reads the particles in chunks and grows a box around them. Nothing is cached, so each call
 * walks all the particles again.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

ParticleSystemRenderer::ParticleSystemRenderer() {
    static const bool registered = (ComponentTypes::Register<ParticleSystemRenderer>(), true);
    (void)registered;
}

Bounds ParticleSystemRenderer::ParticleBounds(bool world) const {
    const Transform& t = transform();
    const ParticleSystem* system = sceneObject().GetComponent<ParticleSystem>();
    if (system == nullptr || system->particleCount() == 0) return Bounds(world ? t.position() : Vector3::zero(), Vector3::zero());
    // Particle positions are in the simulation space; take them into the asked space.
    Matrix4x4 toSpace = Matrix4x4::identity();
    const MainModule& main = system->main();
    const Transform* custom = main.customSimulationSpace.Get();
    const bool worldSim = main.simulationSpace == ParticleSystemSimulationSpace::World;
    // Custom space without a transform leaves both flags false and is handled as local space
    // below.
    const bool customSim = main.simulationSpace == ParticleSystemSimulationSpace::Custom && custom != nullptr;
    if (world) {
        if (customSim) toSpace = custom->localToWorldMatrix();
        else if (!worldSim) toSpace = t.localToWorldMatrix();
    } else {
        // The right-hand matrix applies first: custom space to world, then world to this object's
        // space.
        if (worldSim) toSpace = t.worldToLocalMatrix();
        else if (customSim) toSpace = t.worldToLocalMatrix() * custom->localToWorldMatrix();
    }
    // One pass over a small window of the buffer at a time keeps this allocation-free.
    Particle window[64];
    Bounds box;
    float largest = 0.0f;
    bool first = true;
    // With 150 particles and full windows, the reads start at 0, 64 and 128.
    for (int32_t offset = 0; offset < system->particleCount();) {
        const int32_t n = system->GetParticles(window, -1, offset);
        for (int32_t i = 0; i < n; ++i) {
            const Vector3 p = toSpace.MultiplyPoint3x4(window[i].position);
            // Starting from the first particle keeps the default box from affecting the result.
            if (first) box = Bounds(p, Vector3::zero());
            else box.Encapsulate(p);
            first = false;
            largest = std::max(largest, window[i].startSize);
        }
        offset += n;
    }
    // Expansion comes last because the largest size is known only after every particle has been
    // read.
    box.Expand(largest);
    return box;
}

Bounds ParticleSystemRenderer::bounds() const { return ParticleBounds(true); }
Bounds ParticleSystemRenderer::localBounds() const { return ParticleBounds(false); }

} // namespace Engine
