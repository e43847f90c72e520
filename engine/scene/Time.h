#pragma once
// The engine's clocks, advanced by FrameLoop::Step.
//
// Each frame: unscaledDeltaTime is the frame's real delta; deltaTime is that delta clamped to
// maximumDeltaTime, times timeScale; time and unscaledTime add them up. Physics steps of fixedDeltaTime
// run while the scaled time gathered allows; inside a step deltaTime() reads fixedDeltaTime and time()
// reads fixedTime. Real time comes from the clock (Time::SetClock), so tests decide every jump.
#include <cstdint>
#include <memory>

#include "engine/scene/IClock.h"

namespace Engine {

namespace Detail {
struct TimeControl;
}

class Time {
public:
    static float deltaTime() noexcept;
    static float unscaledDeltaTime() noexcept;
    static float fixedDeltaTime() noexcept;
    // Throws ArgumentOutOfRangeException unless 0 < value.
    static void SetFixedDeltaTime(float value);

    static float time() noexcept;
    static double timeAsDouble() noexcept;
    static float unscaledTime() noexcept;
    static double unscaledTimeAsDouble() noexcept;
    static float fixedTime() noexcept;
    static double fixedTimeAsDouble() noexcept;
    // Scaled seconds since the last scene load in single mode (or since start-up).
    static float timeSinceLevelLoad() noexcept;

    static float realtimeSinceStartup() noexcept;
    static double realtimeSinceStartupAsDouble() noexcept;

    static float timeScale() noexcept;
    // Throws ArgumentOutOfRangeException unless 0 <= value <= 100.
    static void SetTimeScale(float value);

    static float maximumDeltaTime() noexcept;
    // Throws ArgumentOutOfRangeException unless 0 < value.
    static void SetMaximumDeltaTime(float value);

    // Frames begun so far: 1 during the first frame.
    static int32_t frameCount() noexcept;
    static bool inFixedTimeStep() noexcept;

    // The clock real time and the wall clock come from; null restores the system clock.
    static void SetClock(std::shared_ptr<IClock> clock);
    static IClock& clock() noexcept;

    // Back to start-up values (the clock becomes the system clock). For tests and Application::Reset.
    static void Reset();

private:
    // The frame loop and scene loads advance the clocks (engine/scene/detail/TimeControl.h).
    friend struct Detail::TimeControl;
};

} // namespace Engine
