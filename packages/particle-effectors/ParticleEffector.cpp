/*
 * Ties an effector's place in the registry to its enabled state and guards the standard-batch
 * scheduling with the same state.
 */
#include "packages/particle-effectors/ParticleEffector.h"

#include "packages/particle-effectors/ParticleEffectorSystem.h"

namespace Verrin::ParticleEffectors {

void ParticleEffector::OnEnable() {
    ParticleEffectorSystem::RegisterEffector(*this);
}

void ParticleEffector::OnDisable() {
    ParticleEffectorSystem::UnregisterEffector(*this);
}

std::optional<Engine::JobHandle> ParticleEffector::ScheduleJob(Engine::ParticleSystem& particleSystem, float deltaTime) {
    // Effectors listed directly on a particle system are reached without the registry, so a
    // disabled one can still be asked.
    if (!isActiveAndEnabled()) return std::nullopt;
    return ScheduleJob(particleSystem, MinIndicesPerJobCount, deltaTime);
}

} // namespace Verrin::ParticleEffectors
