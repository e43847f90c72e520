#pragma once
// A job that, once another job has finished, hands a callback to the main thread (through the
// main-thread dispatcher). Scheduled by OnComplete (JobCompleteCallbackJobExtensions.h).
#include <cstdint>

#include "engine/core/ConcurrentMap.h"
#include "engine/base/Delegate.h"
#include "engine/core/Jobs.h"

namespace Verrin::Common {

struct JobCompleteCallbackJob {
    // Callbacks waiting for their job, by id. Any thread.
    inline static Engine::ConcurrentMap<uint64_t, Engine::Action> _callbacks;
    // The next id; advanced by the scheduling (main) thread only.
    inline static uint64_t _maxId = 0;

    uint64_t _id = 0;
    Engine::JobHandle _otherJobHandle;

    // The work, on a worker thread once _otherJobHandle has finished: queues, for the main thread,
    // completing that job and then the callback. Nothing when the callback was already taken.
    void Execute() const;
};

} // namespace Verrin::Common
