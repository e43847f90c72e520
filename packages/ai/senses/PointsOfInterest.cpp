/*
 * Supplies the lookup that accepts any child, and the one falling back to the parent, itself
 * possibly null.
 */
#include "packages/ai/senses/PointsOfInterest.h"

namespace Verrin::AI {

using Verrin::Entities::Entity;

Entity MostInterestingChild(Entity parent) {
    return MostInterestingChild(parent, [](Entity) { return true; });
}

Entity MostInterestingChildOrSelf(Entity parent) {
    const Entity child = MostInterestingChild(parent);
    return child.IsNull() ? parent : child;
}

} // namespace Verrin::AI
