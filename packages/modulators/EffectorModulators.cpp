/*
 * Each call turns t into a force or a drag limit by interpolating a range, resolving the effector
 * handle anew so that no pointer outlives the call.
 */
#include "packages/modulators/EffectorModulators.h"

#include "packages/common/math/RangeExtensions.h"

namespace Verrin::Modulators::Effector_Modulators {

void GravityForceEffectorOutput::Apply(float t) const {
    if (auto* effector = _gravityParticleEffector.Get()) effector->SetForce(Common::Lerp(_gravityForce, t));
}

void GravityDragEffectorOutput::Apply(float t) const {
    if (auto* effector = _gravityParticleEffector.Get()) effector->SetMaxDrag(Common::Lerp(_maxDrag, t));
}

} // namespace Verrin::Modulators::Effector_Modulators
