#pragma once
// Operations on a Range. Where an operation needs an ordered interval it takes lo as the smaller
// and hi as the larger bound; the interpolations use min and max as stored, so a reversed range
// runs from min down to max.
#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "packages/common/math/Range.h"

namespace Verrin::Common {

namespace Detail {
constexpr float Lo(const Range& r) { return r.min < r.max ? r.min : r.max; }
constexpr float Hi(const Range& r) { return r.min < r.max ? r.max : r.min; }
} // namespace Detail

// min + (max - min) * t, t clamped to 0..1.
constexpr float Lerp(const Range& range, float t) {
    return range.min + (range.max - range.min) * Engine::Mathf::Clamp01(t);
}

// 0 for a zero-length range; otherwise the clamped position of value between min and max.
constexpr float InverseLerp(const Range& range, float value) {
    if (range.min == range.max) return 0.0f;
    return Engine::Mathf::Clamp01((value - range.min) / (range.max - range.min));
}

// No guard: a zero-length range gives an infinity or NaN.
constexpr float InverseLerpUnclamped(const Range& range, float value) {
    return (value - range.min) / (range.max - range.min);
}

// Bounds excluded.
constexpr bool IsValueWithinRange(const Range& range, float value) {
    return Detail::Lo(range) < value && value < Detail::Hi(range);
}

// Bounds included.
constexpr bool Contains(const Range& range, float value) {
    return Detail::Lo(range) <= value && value <= Detail::Hi(range);
}

constexpr float Clamp(const Range& range, float value) {
    return Engine::Mathf::Clamp(value, Detail::Lo(range), Detail::Hi(range));
}

// Clamps the float in place.
inline void Clamp(const Range& range, float* value) {
    if (value == nullptr) throw Engine::NullReferenceException();
    *value = Clamp(range, *value);
}

constexpr float MiddleValue(const Range& range) { return (range.min + range.max) * 0.5f; }

// Signed: negative for a reversed range.
constexpr float Length(const Range& range) { return range.max - range.min; }

// 1 at the middle, falling linearly to 0 at either bound, and 0 beyond them.
constexpr float NormalizedDistanceFromMiddle(const Range& range, float value) {
    const float lo = Detail::Lo(range);
    const float hi = Detail::Hi(range);
    const float offset = MiddleValue(range) - Engine::Mathf::Clamp(value, lo, hi);
    const float half = offset < 0.0f ? -offset : offset;
    return 1.0f - 2.0f * half / Engine::Mathf::Max(hi - lo, Engine::Mathf::Epsilon);
}

// How far value lies outside the range; 0 inside it, bounds included.
constexpr float Distance(const Range& range, float value) {
    const float lo = Detail::Lo(range);
    const float hi = Detail::Hi(range);
    if (value < lo) return lo - value;
    if (value <= hi) return 0.0f;
    return value - hi;
}

// A uniform draw between the bounds (both included) from the engine's shared generator.
float GetRandom(const Range& range);

} // namespace Verrin::Common
