/*
 * Takes a parked callback out of the shared map, which lets it be queued at most once, and passes
 * it to the main thread.
 */
#include "packages/common/timing/JobCompleteCallbackJob.h"

#include "packages/common/timing/MainThreadDispatcher.h"

namespace Verrin::Common {

void JobCompleteCallbackJob::Execute() const {
    Engine::Action callback;
    if (!_callbacks.TryRemove(_id, callback)) return;
    // A local copy, so the queued lambda does not refer to this job object.
    Engine::JobHandle other = _otherJobHandle;
    MainThreadDispatcher::Enqueue(Engine::Action::FromLambda(nullptr, [other, callback] {
        other.Complete();
        callback();
    }));
}

} // namespace Verrin::Common
