/*
 * Turns a lateral offset into a push weight between 0 and 1, using two ranges given from outside
 * and two fade bands computed from them. The constructor and both setters end in Derive, so Weight
 * can rely on the bands matching the ranges.
 */
#include "game/agents/golem/dodge/ArticulationAffector.h"

#include "packages/common/math/RangeExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

ArticulationAffector::ArticulationAffector(Engine::Handle<Engine::ArticulationBody> body, float maxAttractionForce,
                                           Common::Range inner, Common::Range outer)
    : _ArticulationBody(body), _MaxAttractionForce(maxAttractionForce), _InnerDistanceRange(inner),
      _OuterDistanceRange(outer) {
    Derive();
}

void ArticulationAffector::SetInnerDistanceRange(Common::Range range) noexcept {
    _InnerDistanceRange = range;
    Derive();
}

void ArticulationAffector::SetOuterDistanceRange(Common::Range range) noexcept {
    _OuterDistanceRange = range;
    Derive();
}

// Must run after a change to either range, or Weight would fade over stale bands.
void ArticulationAffector::Derive() noexcept {
    _upperRange = {_InnerDistanceRange.max, _OuterDistanceRange.max};
    _lowerRange = {_OuterDistanceRange.min, _InnerDistanceRange.min};
}

bool ArticulationAffector::Affects(float lateralOffset) const noexcept {
    return Common::IsValueWithinRange(_OuterDistanceRange, lateralOffset);
}

// With inner (-0.2, 0.2) and outer (-1, 1), 0.6 lies halfway through the upper band and weighs
// 0.5.
float ArticulationAffector::Weight(float lateralOffset) const noexcept {
    if (!Affects(lateralOffset)) return 0.0f;
    if (Common::IsValueWithinRange(_InnerDistanceRange, lateralOffset)) return 1.0f;
    if (Common::IsValueWithinRange(_upperRange, lateralOffset)) return 1.0f - Common::InverseLerp(_upperRange, lateralOffset);
    if (Common::IsValueWithinRange(_lowerRange, lateralOffset)) return Common::InverseLerp(_lowerRange, lateralOffset);
    return 0.0f;
}

} // namespace Verrin::WildWeave::Agents::Golem
