/*
 * Evaluates the curve first and advances the clock afterwards, so the first frame shows the curve
 * at 0. `value` is written only when Playing is returned.
 */
#include "packages/effects/CurvePlayback.h"

#include <cmath>
#include <limits>

namespace Verrin::Effects {

CurvePlayback::Status CurvePlayback::Step(const Engine::AnimationCurve& curve, float duration, LoopType loop, float deltaTime,
                         float& value) {
    if (finished) return Status::Over;
    // At 0.08 a frame, a 0.2 duration plays 0, 0.08 and 0.16; 0.24 then ends it or wraps to 0.04.
    if (time > duration) {
        if (loop == LoopType::Off) {
            finished = true;
            return Status::Ended;
        }
        // fmod by 0 is NaN, which no light or colour can take.
        time = duration > 0.0f ? std::fmod(time, duration) : 0.0f;
        if (loop == LoopType::PingPong) reversed = !reversed;
    }
    const float at = reversed ? duration - time : time;
    value = curve.Evaluate(at / std::fmax(duration, std::numeric_limits<float>::denorm_min()));
    time += deltaTime;
    return Status::Playing;
}

} // namespace Verrin::Effects
