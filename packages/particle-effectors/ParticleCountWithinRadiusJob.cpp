/*
 * Tests one particle per call against a sphere whose centre, squared radius and counter writer are
 * fixed when the job is scheduled.
 */
#include "packages/particle-effectors/ParticleCountWithinRadiusJob.h"

#include "engine/particles/ParticleSystemJobs.h"
#include "packages/particle-effectors/BaseParticleEffector.h"

namespace Verrin::ParticleEffectors {

void ParticleCountWithinRadiusJob::Execute(Engine::ParticleSystemJobData& particles, int32_t index) const {
    if (index < 0 || index >= particles.count()) return;
    // Squared lengths spare a square root, and the edge counts as inside: with radius 0.5 the
    // limit is 0.25, which an offset of (0.5, 0, 0) just meets.
    if ((particles.positions()[index] - _targetPosition).sqrMagnitude() > _sqrRadius) return;
    _count.Increment();
    particles.aliveTimePercent()[static_cast<std::size_t>(index)] = _lifeTimeMultiplier;
}

Engine::JobHandle ParticleCountWithinRadiusJob::ExecuteAsync(Engine::ParticleSystem& particleSystem, Engine::Vector3 worldPosition,
                                                             float radius, float lifeTimeMultiplier,
                                                             const Engine::NativeCounter& counter) {
    // Must come before scheduling, or the new job would add to the previous total.
    counter.SetCount(0);
    const ParticleCountWithinRadiusJob job{Effectors::BaseParticleEffector::TransformPoint(particleSystem, worldPosition),
                                           radius * radius, lifeTimeMultiplier, counter.AsParallelWriter()};
    return Engine::ParticleSystemJobs::Schedule(job, particleSystem, MinIndicesPerJobCount);
}

} // namespace Verrin::ParticleEffectors
