/*
 * Connects a processor to the grabbable on its object and, through that, to the update events of
 * whoever holds it. Enabling listens for grab starts and stops; a start subscribes to the
 * handler's frame and physics updates, and a stop takes those subscriptions away. Updates then
 * reach the derived class's processing methods while the component is active. The list of
 * subscribed handlers is shared by start, stop and destruction, so an override of the start or
 * stop step has to call the base version.
 */
#include "packages/interaction/processors/BaseGrabProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Verrin::Interaction::Processors {

using Handlers::IGrabHandler;
using Interactables::IGrabbable;

bool BaseGrabProcessor<void>::IsGrabbing() const {
    IGrabbable* grabbable = Grabbable();
    return grabbable != nullptr && grabbable->IsGrabbed();
}

Common::TransformStruct BaseGrabProcessor<void>::GetTargetTransform(IGrabHandler& grabHandler, IGrabbable& grabbable) {
    Common::TransformStruct offset = Common::TransformUtil::ToStruct(grabbable.GrabOffset());
    // Example: an object grabbed at scale 1 and now at scale 2, in a hand of scale 1, gives f = 2,
    // so an offset of 0.2 becomes 0.4. With the hand at scale 2 as well, f is 1.
    float f = grabbable.Transform().localScale().x / grabbable.GrabOffsetScale() /
                    grabHandler.Transform().scale().y;
    // A grabbable never grabbed has no offset scale yet (a simulated grab), and a zero scale would put
    // the body at infinity: keep the offset unscaled then.
    if (!std::isfinite(f)) f = 1.0f;
    offset.SetLocalPosition(offset.localPosition() * f);
    return Common::TransformUtil::LocalToWorld(grabHandler.GrabTransform(), offset, true);
}

void BaseGrabProcessor<void>::Awake() {
    // Looked up once; if none is found the reference stays null and enabling and disabling do
    // nothing.
    _grabbable = GetComponent<IGrabbable>();
    if (!_grabbable) Engine::Log::Error("A grab processor needs a grabbable on its object.", this);
}

void BaseGrabProcessor<void>::OnEnable() {
    IGrabbable* grabbable = Grabbable();
    if (grabbable == nullptr) return;
    grabbable->SubscribeStartGrabEvent(Interactables::GrabEventHandler::From<&BaseGrabProcessor::StartGrabCallback>(this));
    grabbable->SubscribeStopGrabEvent(Interactables::GrabEventHandler::From<&BaseGrabProcessor::StopGrabCallback>(this));
    // For a grab already under way the start event has passed, so the start step is run directly.
    if (IGrabHandler* holder = grabbable->GrabbedBy()) OnStartGrab(*grabbable, *holder);
}

void BaseGrabProcessor<void>::OnDisable() {
    IGrabbable* grabbable = Grabbable();
    if (grabbable == nullptr) return;
    // The delegates are rebuilt from the same method and object as in OnEnable; the two places
    // must stay in step for the removal to find them.
    grabbable->UnsubscribeStartGrabEvent(
        Interactables::GrabEventHandler::From<&BaseGrabProcessor::StartGrabCallback>(this));
    grabbable->UnsubscribeStopGrabEvent(Interactables::GrabEventHandler::From<&BaseGrabProcessor::StopGrabCallback>(this));
    // The stop event can no longer arrive after the removal above, so a grab still under way is
    // ended here.
    if (IGrabHandler* holder = grabbable->GrabbedBy()) OnStopGrab(*grabbable, *holder);
}

void BaseGrabProcessor<void>::OnDestroy() {
    // A handler that outlives the processor must not call back into it.
    for (const Engine::Ref<IGrabHandler>& entry : _subscribedHandlers) {
        // A handler listed twice is unsubscribed twice, which matches its two subscriptions.
        IGrabHandler* handler = entry.Get();
        if (handler == nullptr) continue;
        handler->UnsubscribeUpdateEvent(Handlers::GrabHandlerEventHandler::From<&BaseGrabProcessor::UpdateCallback>(this));
        handler->UnsubscribeFixedUpdateEvent(
            Handlers::GrabHandlerEventHandler::From<&BaseGrabProcessor::FixedUpdateCallback>(this));
    }
    _subscribedHandlers.clear();
}

void BaseGrabProcessor<void>::OnStartGrab(IGrabbable&, IGrabHandler& grabHandler) {
    // Handlers destroyed since took their subscriptions with them.
    std::erase_if(_subscribedHandlers, [](const auto& h) { return h.Get() == nullptr; });
    // Added without a check for duplicates: a simulated and a real grab by one handler give two
    // entries and two sets of callbacks.
    _subscribedHandlers.emplace_back(grabHandler);
    grabHandler.SubscribeUpdateEvent(Handlers::GrabHandlerEventHandler::From<&BaseGrabProcessor::UpdateCallback>(this));
    grabHandler.SubscribeFixedUpdateEvent(
        Handlers::GrabHandlerEventHandler::From<&BaseGrabProcessor::FixedUpdateCallback>(this));
}

void BaseGrabProcessor<void>::OnStopGrab(IGrabbable&, IGrabHandler& grabHandler) {
    // One entry per subscription, as the handler's lists keep one callback per subscription.
    const auto entry = std::find_if(_subscribedHandlers.begin(), _subscribedHandlers.end(),
                                    [&](const auto& e) { return e.Get() == &grabHandler; });
    // Removes a single entry, so with two for this handler the other stays listed for a later stop
    // or for OnDestroy.
    if (entry != _subscribedHandlers.end()) _subscribedHandlers.erase(entry);
    grabHandler.UnsubscribeUpdateEvent(Handlers::GrabHandlerEventHandler::From<&BaseGrabProcessor::UpdateCallback>(this));
    grabHandler.UnsubscribeFixedUpdateEvent(
        Handlers::GrabHandlerEventHandler::From<&BaseGrabProcessor::FixedUpdateCallback>(this));
}

void BaseGrabProcessor<void>::InternalProcessUpdate(IGrabHandler& grabHandler, bool parentMoved,
                                                    Engine::Vector3 parentVelocity) {
    // OnDisable ends only the holder's subscription. A handler used for a simulated grab can still
    // send updates to a disabled processor, and this check drops them.
    if (isActiveAndEnabled()) ProcessUpdate(grabHandler, parentMoved, parentVelocity);
}

void BaseGrabProcessor<void>::InternalProcessFixedUpdate(IGrabHandler& grabHandler, bool parentMoved,
                                                         Engine::Vector3 parentVelocity) {
    if (isActiveAndEnabled()) ProcessFixedUpdate(grabHandler, parentMoved, parentVelocity);
}

} // namespace Verrin::Interaction::Processors
