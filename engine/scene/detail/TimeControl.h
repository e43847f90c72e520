#pragma once
// Engine-internal: advancing the clocks.
#include <cstdint>

namespace Engine::Detail {

struct TimeControl {
    // Scaled time of the current frame, also inside physics steps.
    static double FrameTime() noexcept;
    static void BeginFrame(double unscaledDelta);
    // Starts a physics step when the gathered scaled time allows one.
    static bool TryBeginFixedStep();
    static void EndFixedStep();
    static void MarkLevelLoaded();
};

} // namespace Engine::Detail
