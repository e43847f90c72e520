#pragma once
// The base of grab processors: the component beside a grabbable that moves it while it is held, driven
// by the holder's per-frame and per-physics-step update events. Enabled, it follows the grabbable's grab
// start and stop (starting at once when the grabbable is already held); disabled while held, it runs its
// stop at once although the grabbable stays held.
//
// BaseGrabProcessor<> is the plain base; BaseGrabProcessor<T> (T the concrete processor) adds typed
// events around the start, the stop and each update.
//
// The grabbable and the handlers it listens to are checked references: one destroyed first is skipped.
// A release takes away as many handler subscriptions as the grab added, and a destroyed processor leaves
// no update callback on a handler it simulated a grab with. A zero offset scale or a step of no time
// gives no infinite target or velocity.
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Processors {

template <class T = void>
class BaseGrabProcessor;

template <>
class BaseGrabProcessor<void> : public Engine::SceneComponent {
public:
    // The grabbable of this scene object (found when created), or null.
    Interactables::IGrabbable* Grabbable() const { return _grabbable.Get(); }
    bool IsGrabbing() const;

    // The world pose the held object should have now: the grabbable's offset, its position scaled by
    // (object x scale / GrabOffsetScale / handler's world y scale), placed in the handler's grab
    // transform; unit scale.
    static Common::TransformStruct GetTargetTransform(Handlers::IGrabHandler& grabHandler,
                                                      Interactables::IGrabbable& grabbable);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler);
    virtual void OnStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler);
    virtual void ProcessUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved, Engine::Vector3 parentVelocity) = 0;
    virtual void ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                    Engine::Vector3 parentVelocity) = 0;
    virtual void InternalProcessUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                       Engine::Vector3 parentVelocity);
    virtual void InternalProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                            Engine::Vector3 parentVelocity);

private:
    void StartGrabCallback(Interactables::IGrabbable& g, Handlers::IGrabHandler& h) { OnStartGrab(g, h); }
    void StopGrabCallback(Interactables::IGrabbable& g, Handlers::IGrabHandler& h) { OnStopGrab(g, h); }
    void UpdateCallback(Handlers::IGrabHandler& h, bool moved, Engine::Vector3 v) { InternalProcessUpdate(h, moved, v); }
    void FixedUpdateCallback(Handlers::IGrabHandler& h, bool moved, Engine::Vector3 v) {
        InternalProcessFixedUpdate(h, moved, v);
    }

    // The handlers whose update events this processor is subscribed to, once per subscription. Simulated
    // grabs subscribe to handlers that do not hold the grabbable, so the list is what a destroyed
    // processor leaves.
    std::vector<Engine::Ref<Handlers::IGrabHandler>> _subscribedHandlers;
    Engine::Ref<Interactables::IGrabbable> _grabbable;
};

template <class T>
class BaseGrabProcessor : public BaseGrabProcessor<void> {
public:
    using GrabProcessorEventHandler = Engine::Delegate<void(T& grabProcessor, Handlers::IGrabHandler& grabHandler)>;
    using EventList = Engine::CallbackList<void(T&, Handlers::IGrabHandler&)>;

    EventList& StartGrabEvent() noexcept { return _startGrabEvent; }
    EventList& StopGrabEvent() noexcept { return _stopGrabEvent; }
    EventList& BeforeProcessUpdateEvent() noexcept { return _beforeProcessUpdateEvent; }
    EventList& BeforeProcessFixedUpdateEvent() noexcept { return _beforeProcessFixedUpdateEvent; }
    EventList& AfterProcessUpdateEvent() noexcept { return _afterProcessUpdateEvent; }
    EventList& AfterProcessFixedUpdateEvent() noexcept { return _afterProcessFixedUpdateEvent; }

protected:
    void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override {
        InternalInvokeStartGrabEvent(grabHandler);
        BaseGrabProcessor<void>::OnStartGrab(grabbable, grabHandler);
    }
    void OnStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override {
        InternalInvokeStopGrabEvent(grabHandler);
        BaseGrabProcessor<void>::OnStopGrab(grabbable, grabHandler);
    }
    void InternalProcessUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                               Engine::Vector3 parentVelocity) override {
        _beforeProcessUpdateEvent.Invoke(Self(), grabHandler);
        if (isActiveAndEnabled()) ProcessUpdate(grabHandler, parentMoved, parentVelocity);
        _afterProcessUpdateEvent.Invoke(Self(), grabHandler);
    }
    void InternalProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                    Engine::Vector3 parentVelocity) override {
        _beforeProcessFixedUpdateEvent.Invoke(Self(), grabHandler);
        if (isActiveAndEnabled()) ProcessFixedUpdate(grabHandler, parentMoved, parentVelocity);
        _afterProcessFixedUpdateEvent.Invoke(Self(), grabHandler);
    }
    void InternalInvokeStartGrabEvent(Handlers::IGrabHandler& grabHandler) { _startGrabEvent.Invoke(Self(), grabHandler); }
    void InternalInvokeStopGrabEvent(Handlers::IGrabHandler& grabHandler) { _stopGrabEvent.Invoke(Self(), grabHandler); }

private:
    T& Self() { return static_cast<T&>(*this); }

    EventList _startGrabEvent;
    EventList _stopGrabEvent;
    EventList _beforeProcessUpdateEvent;
    EventList _beforeProcessFixedUpdateEvent;
    EventList _afterProcessUpdateEvent;
    EventList _afterProcessFixedUpdateEvent;
};

} // namespace Verrin::Interaction::Processors
