#pragma once
// The counting job of ParticleCountWithinRadius: for each particle within the radius (squared distance
// at most radius²) it increments the counter and sets the particle's elapsed-life percentage to the
// lifetime multiplier (50 holds a particle at half its life, 100 or more ends it at the next step).
// Runs on the job workers; the counter is summed on the main thread once the job has completed.
#include <cstdint>

#include "engine/core/Jobs.h"
#include "engine/core/NativeCounter.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemJobData.h"

namespace Verrin::ParticleEffectors {

struct ParticleCountWithinRadiusJob {
    static constexpr int32_t MinIndicesPerJobCount = 1000;

    Engine::Vector3 _targetPosition;
    float _sqrRadius = 0.0f;
    float _lifeTimeMultiplier = 50.0f;
    Engine::NativeCounter::ParallelWriter _count;

    void Execute(Engine::ParticleSystemJobData& particles, int32_t index) const;

    // Sets the counter to 0 and schedules the job (no dependency) around the world position, carried
    // into the system's simulation space. Only from the system's update-job callbacks (else the engine's
    // InvalidOperationException); ObjectDisposedException for a counter not made or disposed.
    static Engine::JobHandle ExecuteAsync(Engine::ParticleSystem& particleSystem, Engine::Vector3 worldPosition, float radius,
                                          float lifeTimeMultiplier, const Engine::NativeCounter& counter);
};

struct ParticleCountWithinRadiusJobExtensions {
    // The same as ParticleCountWithinRadiusJob::ExecuteAsync.
    static Engine::JobHandle ScheduleParticleCountWithinRadiusJob(Engine::ParticleSystem& particleSystem,
                                                                  Engine::Vector3 worldPosition, float radius,
                                                                  float lifeTimeMultiplier, const Engine::NativeCounter& counter) {
        return ParticleCountWithinRadiusJob::ExecuteAsync(particleSystem, worldPosition, radius, lifeTimeMultiplier, counter);
    }
};

} // namespace Verrin::ParticleEffectors
