#pragma once
// An output interval whose response is shaped by a curve evaluated on a normalised 0..1 input.
// Ranges share the curve they were given; every curve-based operation on a range without one
// throws NullReferenceException.
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "packages/common/math/Range.h"

namespace Verrin::Common {

class CurvedRange {
public:
    std::shared_ptr<Engine::AnimationCurve> curve;
    float min = 0.0f;
    float max = 1.0f;

    // 0..1 with a new linear curve through (0, 0) and (1, 1).
    CurvedRange();
    CurvedRange(float min, float max);
    // Keeps the given curve (shared, not copied).
    CurvedRange(float min, float max, std::shared_ptr<Engine::AnimationCurve> curve);

    // A new 0..1 range on every call.
    static std::shared_ptr<CurvedRange> Default();

    Range range() const { return {min, max}; }

    // The curve is evaluated at the raw value; its output is clamped to 0..1 before the lerp.
    float Lerp(float value) const;
    // The curve at the clamped position of value (0 for a zero-length range).
    float InverseLerp(float value) const;
    // The curve at the unclamped position of value; no guard against a zero-length range.
    float InverseLerpUnclamped(float value) const;
    // Bounds excluded, in either order.
    bool IsValueWithinRange(float value) const;
    float Clamp(float value) const;

private:
    float Evaluate(float x) const;
};

} // namespace Verrin::Common
