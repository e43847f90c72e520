/*
 * Parks the callback under a fresh id and schedules a job that will look it up.
 */
#include "packages/common/timing/JobCompleteCallbackJobExtensions.h"

#include "engine/base/Exceptions.h"
#include "packages/common/timing/JobCompleteCallbackJob.h"

namespace Verrin::Common {

Engine::JobHandle OnComplete(const Engine::JobHandle& jobHandle, Engine::Action callback) {
    if (callback.IsNull()) throw Engine::ArgumentNullException("callback");
    JobCompleteCallbackJob job;
    job._otherJobHandle = jobHandle;
    job._id = JobCompleteCallbackJob::_maxId++;
    // Must come before Schedule: a worker may run the job at once, and it does nothing when its id
    // has no callback.
    JobCompleteCallbackJob::_callbacks.Set(job._id, std::move(callback));
    return Engine::JobSystem::Schedule([job] { job.Execute(); }, jobHandle);
}

} // namespace Verrin::Common
