#pragma once
// Bound into the next scene's container by a scene transition: the event that caused it, boxed.
#include "packages/entities/core/BoxedValue.h"

namespace Verrin::WildWeave {

struct CourtyardAreaEventContainer {
    Verrin::Entities::BoxedValue SceneEvent;
};

} // namespace Verrin::WildWeave
