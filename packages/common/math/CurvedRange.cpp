/*
 * Maps values into and out of a min-max interval through a shared curve. Both directions go
 * through Evaluate, which is the one place that checks for a missing curve.
 */
#include "packages/common/math/CurvedRange.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Common {

namespace {
// Builds a new curve on each call, so editing the curve of one default range does not change
// another.
std::shared_ptr<Engine::AnimationCurve> NewLinearCurve() {
    return std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
}
} // namespace

CurvedRange::CurvedRange() : CurvedRange(0.0f, 1.0f) {}

CurvedRange::CurvedRange(float min_, float max_) : curve(NewLinearCurve()), min(min_), max(max_) {}

CurvedRange::CurvedRange(float min_, float max_, std::shared_ptr<Engine::AnimationCurve> curve_)
    : curve(std::move(curve_)), min(min_), max(max_) {}

std::shared_ptr<CurvedRange> CurvedRange::Default() { return std::make_shared<CurvedRange>(0.0f, 1.0f); }

float CurvedRange::Evaluate(float x) const {
    if (curve == nullptr) throw Engine::NullReferenceException("CurvedRange has no curve.");
    return curve->Evaluate(x);
}

float CurvedRange::Lerp(float value) const {
    // With min 2, max 6 and a curve output of 0.25 the result is 3; an output above 1 still stops
    // at 6.
    return min + (max - min) * Engine::Mathf::Clamp01(Evaluate(value));
}

float CurvedRange::InverseLerp(float value) const {
    // The test for equal bounds avoids dividing by zero.
    const float x = min == max ? 0.0f : Engine::Mathf::Clamp01((value - min) / (max - min));
    return Evaluate(x);
}

float CurvedRange::InverseLerpUnclamped(float value) const { return Evaluate((value - min) / (max - min)); }

// The qualified name is needed: inside the class, the plain name finds this member and hides the
// free function. Clamp below does the same.
bool CurvedRange::IsValueWithinRange(float value) const { return Verrin::Common::IsValueWithinRange(range(), value); }

float CurvedRange::Clamp(float value) const { return Verrin::Common::Clamp(range(), value); }

} // namespace Verrin::Common
