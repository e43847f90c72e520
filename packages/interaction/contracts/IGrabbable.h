#pragma once
// An object a hand can hold. The grab state belongs to the grabbable: a grab starts only when it
// accepts it and ends when it is stopped (IInternalGrabbable).
#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/interaction/contracts/IInteractable.h"

namespace Verrin::Interaction::Handlers {
class IGrabHandler;
}

namespace Verrin::Interaction::Interactables {

class IGrabbable;

using GrabEventHandler = Engine::Delegate<void(IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler)>;

class IGrabbable : public IInteractable<IGrabbable> {
public:
    virtual void SubscribeStartGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void UnsubscribeStartGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void SubscribeStopGrabEvent(const GrabEventHandler& handler) = 0;
    virtual void UnsubscribeStopGrabEvent(const GrabEventHandler& handler) = 0;
    virtual bool IsGrabbed() const = 0;
    // The holder, or null.
    virtual Handlers::IGrabHandler* GrabbedBy() const = 0;
    // The held pose relative to the holder's grab transform.
    virtual Common::ITransform& GrabOffset() = 0;
    // The object's x scale that GrabOffset belongs to.
    virtual float GrabOffsetScale() const = 0;
};

// The grab calls, made only by grab handlers.
class IInternalGrabbable : public IGrabbable {
public:
    virtual void StopGrab(Handlers::IGrabHandler& grabHandler) = 0;
    virtual bool TryStartGrab(Handlers::IGrabHandler& grabHandler) = 0;
};

// The scene object that carries a grabbable, or null once its component is gone.
class IGrabbableGameObject {
public:
    virtual ~IGrabbableGameObject() = default;
    virtual Engine::SceneObject* GameObject() const = 0;
};

} // namespace Verrin::Interaction::Interactables
