#pragma once
// The part of a body that stands for it: among the direct children of an entity that carry a
// PointOfInterestComponent, the one with the largest interest factor above 0, the first met winning a
// tie; the null entity when none qualifies.
#include "packages/entities/core/Entity.h"

namespace Verrin::AI {

Verrin::Entities::Entity MostInterestingChild(Verrin::Entities::Entity parent);
// MostInterestingChild, else the entity itself.
Verrin::Entities::Entity MostInterestingChildOrSelf(Verrin::Entities::Entity parent);

} // namespace Verrin::AI
