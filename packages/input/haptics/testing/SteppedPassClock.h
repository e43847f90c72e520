#pragma once
// A pass clock the test steps: the pass thread waits in Sleep until the test lets one pass run, so each
// pass comes at a chosen time and the test reads the results only once that pass is over.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "packages/input/haptics/HapticsPassClock.h"

namespace Verrin::Input::Tests {

class SteppedPassClock final : public IHapticsPassClock {
public:
    double Now() override {
        std::lock_guard lock(_mutex);
        return _now;
    }
    void Sleep(std::chrono::milliseconds) override {
        std::unique_lock lock(_mutex);
        ++_sleeps;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _permits > 0 || _interrupted; });
        if (_permits > 0) --_permits;
    }
    void Interrupt() override {
        std::lock_guard lock(_mutex);
        _interrupted = true;
        _changed.notify_all();
    }

    // Waits until the pass thread sleeps, lets one pass run `seconds` after the previous one (a thread's
    // first pass measures 0 whatever is given) and returns once the thread sleeps again: the pass is over.
    void Pass(double seconds) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _sleeps > _passes; });
        _now += seconds;
        ++_passes;
        ++_permits;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _sleeps > _passes; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    double _now = 100.0;
    uint64_t _sleeps = 0; // waits the pass thread began
    uint64_t _passes = 0; // passes let run
    int _permits = 0;
    bool _interrupted = false;
};

} // namespace Verrin::Input::Tests
