/*
 * Translates a grab handler's start and stop events into requests to add or remove a marker
 * component on the hand entity. OnEnable subscribes to the handler known at that time and
 * remembers it, and OnDisable unsubscribes from that same one.
 */
#include "game/hands/HandEntityGrabManager.h"

#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"

namespace WildWeave {

using Verrin::Interaction::Handlers::GrabEventHandler;

void HandEntityGrabManager::OnEnable() {
    Verrin::Interaction::Handlers::IGrabHandler* handler = _grabHandler.Get();
    if (handler == nullptr) return;
    // A handler set later through SetGrabHandler is not listened to until the next OnEnable.
    _subscribed = _grabHandler;
    handler->SubscribeStartGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStartGrab>(this));
    handler->SubscribeStopGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStopGrab>(this));
}

void HandEntityGrabManager::OnDisable() {
    // The pointer is fetched before the Reset, which clears the reference it comes from.
    Verrin::Interaction::Handlers::IGrabHandler* handler = _subscribed.Get();
    _subscribed.Reset();
    if (handler == nullptr) return;
    handler->UnsubscribeStartGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStartGrab>(this));
    handler->UnsubscribeStopGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStopGrab>(this));
}

void HandEntityGrabManager::OnStartGrab(Verrin::Interaction::Handlers::IGrabHandler&,
                                        Verrin::Interaction::Interactables::IGrabbable&) {
    // Passing this names the requester, and OnStopGrab passes it again to withdraw the same
    // request.
    _handEntity.WantToAdd<HandIsBeingUsedComponent>(this);
}

void HandEntityGrabManager::OnStopGrab(Verrin::Interaction::Handlers::IGrabHandler&,
                                       Verrin::Interaction::Interactables::IGrabbable&) {
    _handEntity.WantToRemove<HandIsBeingUsedComponent>(this);
}

} // namespace WildWeave
