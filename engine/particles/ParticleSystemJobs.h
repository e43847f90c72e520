#pragma once
// Per-particle jobs on a particle system's own data. Each step, once its particles have moved and been
// emitted, a playing system calls its update-job callbacks (ParticleSystem::AddUpdateJobCallback); only
// there may jobs be scheduled on it, with ParticleSystemJobs::Schedule. A job is a value with
//
//     void Execute(ParticleSystemJobData& particles, int32_t index) const;
//
// called once per particle index. Jobs on one system run one after another (each waits for the one
// before), batches of one job in parallel on the job system's workers; a job whose particles fit in one
// batch and that has nothing to wait for runs at once on the stepping thread. All of them have completed
// when the step ends: positions and velocities are written in place, and alive percents written by a
// job set the particle's remaining lifetime (100 or more: it goes at the next step).
//
// An exception thrown by Execute ends its batch and is logged.
#include <concepts>
#include <cstdint>

#include "engine/core/Jobs.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemJobData.h"

namespace Engine {

template <class Job>
concept ParticleSystemJob = std::copy_constructible<Job> && requires(const Job& job, ParticleSystemJobData& data, int32_t i) {
    job.Execute(data, i);
};

struct ParticleSystemJobs {
    // Schedules `job` over the system's particles in batches of at least minIndicesPerJobCount indices,
    // after dependsOn and the system's earlier jobs. InvalidOperationException outside the system's
    // update-job callbacks; ArgumentOutOfRangeException for a batch size below 1.
    template <ParticleSystemJob Job>
    static JobHandle Schedule(const Job& job, ParticleSystem& system, int32_t minIndicesPerJobCount, JobHandle dependsOn = {}) {
        if (ParticleSystemJobData* data = system.BeginJob(minIndicesPerJobCount, dependsOn)) {
            system.RunJobInline(*data, &job, [](const void* j, ParticleSystemJobData& d, int32_t begin, int32_t end) {
                for (int32_t i = begin; i < end; ++i) static_cast<const Job*>(j)->Execute(d, i);
            });
            return {};
        }
        return system.ScheduleJobBatches(minIndicesPerJobCount, dependsOn,
                                         [job](ParticleSystemJobData& d, int32_t i) { job.Execute(d, i); });
    }
};

} // namespace Engine
