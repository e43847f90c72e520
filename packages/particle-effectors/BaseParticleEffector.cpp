/*
 * Holds an effector's sort key and turns world positions into the space a particle system
 * simulates in. A key changed through the setter marks the effector dirty in
 * ParticleEffectorSystem.
 */
#include "packages/particle-effectors/BaseParticleEffector.h"

#include "engine/particles/ParticleSystemEnums.h"
#include "engine/scene/Transform.h"
#include "packages/particle-effectors/ParticleEffectorSystem.h"

namespace Verrin::ParticleEffectors::Effectors {

void BaseParticleEffector::SetOrder(int32_t order) {
    // Storing the same key again asks for no new sort.
    if (order == _order) return;
    _order = order;
    ParticleEffectorSystem::SetEffectorDirty(*this);
}

void BaseParticleEffector::CopyFields(const BaseParticleEffector& from, BaseParticleEffector& to) {
    ParticleEffector::CopyFields(from, to);
    // Written straight to the field, so this line does not go through SetEffectorDirty.
    to._order = from._order;
}

Engine::Vector3 BaseParticleEffector::TransformPoint(const Engine::ParticleSystem& particleSystem, Engine::Vector3 worldPosition) {
    switch (particleSystem.main().simulationSpace) {
        case Engine::ParticleSystemSimulationSpace::Local: return particleSystem.transform().InverseTransformPoint(worldPosition);
        case Engine::ParticleSystemSimulationSpace::Custom:
            if (const Engine::Transform* custom = particleSystem.main().customSimulationSpace.Get())
                return custom->InverseTransformPoint(worldPosition);
            return particleSystem.transform().InverseTransformPoint(worldPosition);
        // World shares the final return, which hands the position back as it came.
        case Engine::ParticleSystemSimulationSpace::World: break;
    }
    return worldPosition;
}

} // namespace Verrin::ParticleEffectors::Effectors
