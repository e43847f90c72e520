#pragma once
// The part of a body that stands for it: among the direct children of an entity that carry a
// PointOfInterestComponent, the one with the largest interest factor above 0, the first met winning a
// tie; the null entity when none qualifies.
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"

namespace Verrin::AI {

// The same, counting only children that `accepts`; it is asked only of a child that would beat the
// best so far, so an expensive test (a sight ray) runs no more than it must.
template <class Accepts>
Verrin::Entities::Entity MostInterestingChild(Verrin::Entities::Entity parent, Accepts&& accepts) {
    Verrin::Entities::Entity best = Verrin::Entities::Entity::Null;
    float bestFactor = 0.0f;
    if (parent.IsNull()) return best;
    for (const Verrin::Entities::Entity child : parent.GetDirectChildren()) {
        Verrin::Entities::PointOfInterestComponent point;
        if (!child.TryGet(point) || point.InterestFactor() <= bestFactor) continue;
        if (!accepts(child)) continue;
        bestFactor = point.InterestFactor();
        best = child;
    }
    return best;
}

Verrin::Entities::Entity MostInterestingChild(Verrin::Entities::Entity parent);
// MostInterestingChild, else the entity itself.
Verrin::Entities::Entity MostInterestingChildOrSelf(Verrin::Entities::Entity parent);

} // namespace Verrin::AI
