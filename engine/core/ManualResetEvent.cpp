/*
 * Guards one flag with a mutex and a condition variable; no wait clears it, so it stays set until
 * Reset.
 */
#include "engine/core/ManualResetEvent.h"

#include "engine/base/Exceptions.h"

namespace Engine {

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(_mutex);
        _set = true;
    }
    _changed.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(_mutex);
    _set = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(_mutex);
    return _set;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(_mutex);
    // The flag is read again after waking, so a Reset that takes the lock first sends the waiter
    // back to sleep.
    _changed.wait(lock, [this] { return _set; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    if (timeout.count() < 0) throw ArgumentOutOfRangeException("timeout", "A wait cannot last a negative time.");
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return _set; });
}

} // namespace Engine
