#pragma once
// A holder of grabbables (a hand, a scripted holder). Its update events run every frame and every
// physics step so that grab processors move the held object with the rig.
#include "engine/base/Delegate.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/ITransform.h"

namespace Verrin::Interaction::Interactables {
class IGrabbable;
}

namespace Verrin::Interaction::Handlers {

class IGrabHandler;

using GrabEventHandler = Engine::Delegate<void(IGrabHandler& grabHandler, Interactables::IGrabbable& grabbable)>;
using GrabHandlerEventHandler =
    Engine::Delegate<void(IGrabHandler& grabHandler, bool parentMoved, Engine::Vector3 parentVelocity)>;

class IGrabHandler {
public:
    virtual ~IGrabHandler() = default;
    virtual void SubscribeStartGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void UnsubscribeStartGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void SubscribeStopGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void UnsubscribeStopGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void SubscribeUpdateEvent(const GrabHandlerEventHandler& handler) = 0;
    virtual void UnsubscribeUpdateEvent(const GrabHandlerEventHandler& handler) = 0;
    virtual void SubscribeFixedUpdateEvent(const GrabHandlerEventHandler& handler) = 0;
    virtual void UnsubscribeFixedUpdateEvent(const GrabHandlerEventHandler& handler) = 0;
    virtual bool IsGrabbing() const = 0;
    // The held object, or null.
    virtual Interactables::IGrabbable* Grabbed() const = 0;
    virtual bool HasGrabInput() const = 0;
    // The hand's own reference transform.
    virtual Common::ITransform& Transform() = 0;
    // The transform the held object follows; grab offsets are relative to it.
    virtual Common::ITransform& GrabTransform() = 0;
    // Grab offsets are mirrored for this handler (the left hand).
    virtual bool IsMirrored() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual bool HasGrabCandidate() const = 0;
    virtual void ForceStartGrab(Interactables::IGrabbable& grabbable) = 0;
    // True when the request was handled.
    virtual bool ForceStopGrab() = 0;
    // World-space velocities to give the object when it is let go.
    virtual void GetThrowingVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity) = 0;
};

} // namespace Verrin::Interaction::Handlers
