#pragma once
// The clock of a curve played over `duration` seconds, shared by the curve players. Each frame Step
// either finishes the playback (Off, once the time has passed the duration) or gives the curve's value
// for this frame, then moves the time on by the frame. Repeat wraps the time; PingPong wraps it and
// flips the direction each period.
#include <cstdint>

#include "engine/math/AnimationCurve.h"

namespace Verrin::Effects {

enum class LoopType : int32_t { Off = 0, Repeat = 1, PingPong = 2 };

struct CurvePlayback {
    float time = 0.0f;
    bool reversed = false;
    bool finished = false;

    // Playing: `value` is the curve's value for this frame. Ended: the playback finished this frame (the
    // frame its end behaviour runs). Over: it finished on an earlier frame. A zero duration wraps to
    // time 0 instead of dividing by it.
    enum class Status { Playing, Ended, Over };
    Status Step(const Engine::AnimationCurve& curve, float duration, LoopType loop, float deltaTime, float& value);
    void Restart() noexcept { *this = CurvePlayback{}; }
};

} // namespace Verrin::Effects
