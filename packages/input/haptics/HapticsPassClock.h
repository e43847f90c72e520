#pragma once
// What a threaded executor's pass thread measures its passes with and waits between them with. The
// steady clock is the default; tests and benchmarks put in one they step themselves. One clock per
// executor: Interrupt ends its waiting for good.
#include <chrono>
#include <thread>

namespace Verrin::Input {

class IHapticsPassClock {
public:
    virtual ~IHapticsPassClock() = default;

    // Seconds, never decreasing. Called on the pass thread.
    virtual double Now() = 0;
    // Waits before a pass, on the pass thread; returns at once after Interrupt.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // The executor ends its pass thread: the wait in progress and every later one return at once. Any thread.
    virtual void Interrupt() = 0;
};

class SteadyHapticsPassClock final : public IHapticsPassClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // A few milliseconds at most, so Interrupt need not cut it short.
    void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
    void Interrupt() override {}
};

} // namespace Verrin::Input
