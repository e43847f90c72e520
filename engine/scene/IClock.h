#pragma once
// Where the engine reads real time: seconds since start-up and the wall clock. Time::SetClock swaps it, so
// tests decide every real-time jump (ManualClock).
#include <chrono>
#include <cstdint>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Real seconds since the clock's start-up.
    virtual double RealtimeSinceStartup() const = 0;
    // UTC wall clock in 100 ns ticks since 0001-01-01 (see DateTime).
    virtual int64_t UtcNowTicks() const = 0;
    // Local time's offset from UTC, in seconds, at that moment (Unix seconds): what DateTime::Now adds.
    virtual int64_t LocalOffsetSeconds(int64_t utcUnixSeconds) const = 0;
    // Told the unscaled delta of every frame the frame loop steps with an explicit delta.
    virtual void OnFrameStepped(double /*unscaledDeltaSeconds*/) {}
};

// The process's steady clock, the system wall clock and the system's time zone.
class SystemClock final : public IClock {
public:
    SystemClock() : _start(std::chrono::steady_clock::now()) {}
    double RealtimeSinceStartup() const override;
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetSeconds(int64_t utcUnixSeconds) const override;

private:
    std::chrono::steady_clock::time_point _start;
};

} // namespace Engine
