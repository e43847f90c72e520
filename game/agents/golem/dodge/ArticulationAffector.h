#pragma once
// One body that a golem's dodge pushes, and how much for a lateral hit offset L: untouched unless L lies
// strictly within _OuterDistanceRange; full strength strictly within _InnerDistanceRange; between the
// two ranges it fades out linearly towards the outer ends. All "within" tests exclude both bounds, so an
// offset exactly on a bound of the inner range weighs 0. Namespace Verrin::WildWeave::Agents::Golem.
#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Agents::Golem {

class ArticulationAffector {
public:
    ArticulationAffector() = default;
    ArticulationAffector(Engine::Handle<Engine::ArticulationBody> body, float maxAttractionForce, Common::Range inner,
                         Common::Range outer);

    // Whether the body is pushed at all for this offset.
    bool Affects(float lateralOffset) const noexcept;
    // 0 for an offset the body ignores.
    float Weight(float lateralOffset) const noexcept;

    const Common::Range& InnerDistanceRange() const noexcept { return _InnerDistanceRange; }
    const Common::Range& OuterDistanceRange() const noexcept { return _OuterDistanceRange; }
    // The derived ranges follow these setters.
    void SetInnerDistanceRange(Common::Range range) noexcept;
    void SetOuterDistanceRange(Common::Range range) noexcept;
    // (inner.max, outer.max) and (outer.min, inner.min).
    const Common::Range& UpperRange() const noexcept { return _upperRange; }
    const Common::Range& LowerRange() const noexcept { return _lowerRange; }

    // Editor data.
    Engine::Handle<Engine::ArticulationBody> _ArticulationBody;
    // Newtons per kilogram of the body.
    float _MaxAttractionForce = 0.0f;

private:
    void Derive() noexcept;

    Common::Range _InnerDistanceRange;
    Common::Range _OuterDistanceRange;
    Common::Range _upperRange;
    Common::Range _lowerRange;
};

} // namespace Verrin::WildWeave::Agents::Golem
