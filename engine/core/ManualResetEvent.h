#pragma once
// A wait handle that stays signalled once set, until reset: every waiter wakes on Set, and waits made
// while it is set return at once. Starts unsignalled unless told otherwise. Any thread.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Engine {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : _set(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // Blocks until the event is set.
    void Wait();
    // True when the event was set within `timeout` (at once when it is set); false when the time ran
    // out. A negative timeout throws ArgumentOutOfRangeException; zero only tests.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _set;
};

} // namespace Engine
