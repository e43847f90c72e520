#pragma once
// An object a grab handler can hold (and touch handlers touch). A grab is exclusive: a new grab makes
// the current holder let go first, and the grab vetoes may refuse it. The grab offset is the object's
// pose relative to the handler's grab transform when the grab began, or the pose of the grab-offset
// attribute that suits the handler's kind best (read again on every use).
//
// When created it adds the default grab processor unless one is already on its object. Switching the
// component off while held makes the holder let go; deactivating its object does not. Destroyed while
// held: the grabbable view's destroyed event runs first, then the holder lets go, then the touch view's.
// A holder, touch handler or grab-offset attribute destroyed meanwhile reads as absent; a chosen
// grab-offset attribute destroyed during the grab leaves its last pose in use.
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/transforms/TransformClass.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/interaction/contracts/ITouchHandler.h"
#include "packages/interaction/contracts/ITouchable.h"
#include "packages/interaction/interactables/BaseInteractableComponent.h"

namespace Verrin::Interaction::Interactables {

class Grabbable : public BaseInteractableComponent<IGrabbable, IInternalGrabbable>,
                  public ITouchable,
                  public IGrabbableGameObject {
public:
    using BaseInteractableComponent::SubscribeDestroyedEvent;
    using BaseInteractableComponent::UnsubscribeDestroyedEvent;

    IGrabbable& Interactable() override { return *this; }

    // Grabbing --------------------------------------------------------------------------------------
    void StopGrab(Handlers::IGrabHandler& grabHandler) override;
    bool TryStartGrab(Handlers::IGrabHandler& grabHandler) override;
    void SubscribeStartGrabEvent(const GrabEventHandler& handler) override { StartGrabEvent.Add(handler); }
    void UnsubscribeStartGrabEvent(const GrabEventHandler& handler) override { StartGrabEvent.Remove(handler); }
    void SubscribeStopGrabEvent(const GrabEventHandler& handler) override { StopGrabEvent.Add(handler); }
    void UnsubscribeStopGrabEvent(const GrabEventHandler& handler) override { StopGrabEvent.Remove(handler); }
    bool IsGrabbed() const override { return _grabbedBy.Get() != nullptr; }
    Handlers::IGrabHandler* GrabbedBy() const override { return _grabbedBy.Get(); }
    Common::ITransform& GrabOffset() override;
    float GrabOffsetScale() const override { return _grabOffsetScale; }
    // Records the current pose relative to the handler's grab transform (x of the position negated for a
    // mirrored handler) and the object's x scale.
    void SetGrabOffset(Handlers::IGrabHandler& grabHandler);
    // The attribute chosen for the current grab, or null.
    Attributes::IGrabOffsetAttribute* ChosenGrabOffsetAttribute() const noexcept { return _grabOffsetAttribute.Get(); }

    // Touching --------------------------------------------------------------------------------------
    void SubscribeStartTouchEvent(const TouchEventHandler& handler) override { StartTouchEvent.Add(handler); }
    void UnsubscribeStartTouchEvent(const TouchEventHandler& handler) override { StartTouchEvent.Remove(handler); }
    void SubscribeStopTouchEvent(const TouchEventHandler& handler) override { StopTouchEvent.Add(handler); }
    void UnsubscribeStopTouchEvent(const TouchEventHandler& handler) override { StopTouchEvent.Remove(handler); }
    bool IsTouched() const override;
    std::vector<Handlers::ITouchHandler*> TouchedBy() const override;
    void StartTouch(Handlers::ITouchHandler& touchHandler) override;
    void StopTouch(Handlers::ITouchHandler& touchHandler) override;
    // The touch view's destroyed event, raised after the grabbable view's.
    void SubscribeDestroyedEvent(const Common::ISceneObject<ITouchable>::DestroyedEventHandler& handler) override {
        _touchDestroyedEvent.Add(handler);
    }
    void UnsubscribeDestroyedEvent(const Common::ISceneObject<ITouchable>::DestroyedEventHandler& handler) override {
        _touchDestroyedEvent.Remove(handler);
    }

    // The scene-object members of the touch view are the grabbable view's.
    std::string Name() const override { return BaseInteractableComponent::Name(); }
    bool IsDestroyed() const override { return BaseInteractableComponent::IsDestroyed(); }
    void Destroy() override { BaseInteractableComponent::Destroy(); }

    Engine::SceneObject* GameObject() const override { return IsDestroyed() ? nullptr : &sceneObject(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChooseGrabOffsetAttribute(Handlers::IGrabHandler& grabHandler);
    bool IsRegistered(const Attributes::IGrabOffsetAttribute& attribute);

    Engine::Ref<Attributes::IGrabOffsetAttribute> _grabOffsetAttribute;
    Common::TransformClass _grabOffset;
    Engine::CallbackList<void(IGrabbable&, Handlers::IGrabHandler&)> StartGrabEvent;
    Engine::CallbackList<void(IGrabbable&, Handlers::IGrabHandler&)> StopGrabEvent;
    Engine::Ref<Handlers::IGrabHandler> _grabbedBy;
    float _grabOffsetScale = 0.0f;
    std::vector<Engine::Ref<Handlers::ITouchHandler>> _touchHandlers;
    Engine::CallbackList<void(ITouchable&)> _touchDestroyedEvent;
    Engine::CallbackList<void(ITouchable&, Handlers::ITouchHandler&)> StartTouchEvent;
    Engine::CallbackList<void(ITouchable&, Handlers::ITouchHandler&)> StopTouchEvent;
};

// Makes the holder let go: its ForceStopGrab answer, or false when nobody holds the grabbable.
bool ForceStopGrab(IGrabbable& grabbable);

} // namespace Verrin::Interaction::Interactables
