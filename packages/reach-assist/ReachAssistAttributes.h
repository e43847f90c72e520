#pragma once
// The attribute kinds of reach assist: one that excludes a grabbable, one that scales the pull.
#include "engine/physics/PhysicsTypes.h"
#include "packages/interaction/contracts/IAttribute.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Handlers {
class IGrabHandler;
}

namespace Verrin::ReachAssist {

// Its presence excludes the grabbable from reach assist.
class IDisableReachAssistAttribute : public virtual Interaction::Attributes::IAttribute<Interaction::Interactables::IGrabbable> {};

// Makes the pull stronger or weaker.
class IReachAssistForceMultiplierAttribute
    : public virtual Interaction::Attributes::IAttribute<Interaction::Interactables::IGrabbable> {
public:
    // How the scaled force is applied.
    virtual Engine::ForceMode ForceMode() const = 0;
    virtual float GetForceMultiplier(Interaction::Handlers::IGrabHandler& grabHandler,
                                     Interaction::Interactables::IGrabbable& grabbable) = 0;
};

} // namespace Verrin::ReachAssist
