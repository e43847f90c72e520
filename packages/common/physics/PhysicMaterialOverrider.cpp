/*
 * Forwards an overrider's request for a recompute to the tables that know its colliders.
 */
#include "packages/common/physics/PhysicMaterialOverrider.h"

#include "packages/common/physics/PhysicMaterialOverrides.h"

namespace Verrin::Common {

void PhysicMaterialOverrider::ForceUpdate() { PhysicMaterialOverrides::ForceUpdate(*this); }

} // namespace Verrin::Common
