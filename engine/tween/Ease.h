#pragma once
// Easing functions over normalised time: 0 at the start, 1 at the end. Back and elastic eases leave 0..1
// on the way (overshoot); every ease gives exactly 0 at t = 0 and 1 at t = 1.
#include "engine/math/AnimationCurve.h"

namespace Engine {

enum class Ease {
    Unset = 0, // the manager's default ease
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace Eases {
// The eased value at t (clamped to 0..1). Unset is evaluated as Linear.
float Evaluate(Ease ease, float t);
// A curve-shaped ease: the curve's value at t (clamped to 0..1).
inline float Evaluate(const AnimationCurve& curve, float t) { return curve.Evaluate(t < 0 ? 0 : (t > 1 ? 1 : t)); }
const char* Name(Ease ease) noexcept;
} // namespace Eases

} // namespace Engine
