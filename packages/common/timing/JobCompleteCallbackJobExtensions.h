#pragma once
// Run a callback on the main thread once a job has finished.
#include "engine/base/Delegate.h"
#include "engine/core/Jobs.h"

namespace Verrin::Common {

// Schedules a JobCompleteCallbackJob after `jobHandle` and returns its handle; `callback` runs on the main
// thread, in the first main-thread drain after that job's work ran. Schedule from the main thread.
// ArgumentNullException for a null callback.
Engine::JobHandle OnComplete(const Engine::JobHandle& jobHandle, Engine::Action callback);

} // namespace Verrin::Common
