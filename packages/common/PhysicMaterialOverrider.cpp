/*
 * Passes a forced update of one overrider on to PhysicMaterialOverrides, which does the work.
 */
#include "packages/common/PhysicMaterialOverrider.h"

#include "packages/common/PhysicMaterialOverrides.h"

namespace Verrin::Common {

void PhysicMaterialOverrider::ForceUpdate() { PhysicMaterialOverrides::ForceUpdate(*this); }

} // namespace Verrin::Common
