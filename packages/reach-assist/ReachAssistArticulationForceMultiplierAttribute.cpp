#include "packages/reach-assist/ReachAssistArticulationForceMultiplierAttribute.h"

namespace Verrin::ReachAssist {

float ReachAssistArticulationForceMultiplierAttribute::GetForceMultiplier(Interaction::Handlers::IGrabHandler&,
                                                                          Interaction::Interactables::IGrabbable&) {
    float mass = 0.0f;
    // A link destroyed since the prop was built adds nothing.
    for (const Common::PhysicsBody& body : _physicsBodies)
        if (!body.IsNull()) mass += body.mass();
    return mass * ForceMultiplier;
}

} // namespace Verrin::ReachAssist
