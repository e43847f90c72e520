#include "packages/ai/senses/PointsOfInterest.h"

#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"

namespace Verrin::AI {

using Verrin::Entities::Entity;

Entity MostInterestingChild(Entity parent) {
    Entity best = Entity::Null;
    float bestFactor = 0.0f;
    if (parent.IsNull()) return best;
    for (const Entity child : parent.GetDirectChildren()) {
        Verrin::Entities::PointOfInterestComponent point;
        if (!child.TryGet(point)) continue;
        if (point.InterestFactor() > bestFactor) {
            bestFactor = point.InterestFactor();
            best = child;
        }
    }
    return best;
}

Entity MostInterestingChildOrSelf(Entity parent) {
    const Entity child = MostInterestingChild(parent);
    return child.IsNull() ? parent : child;
}

} // namespace Verrin::AI
