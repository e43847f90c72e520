#include "game/hands/HandEntityGrabManager.h"

#include "game/concepts/HandMarkerComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"

namespace WildWeave {

using Verrin::Interaction::Handlers::GrabEventHandler;

void HandEntityGrabManager::OnEnable() {
    if (_grabHandler == nullptr) return;
    _subscribed = _grabHandler;
    _subscribed->SubscribeStartGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStartGrab>(this));
    _subscribed->SubscribeStopGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStopGrab>(this));
}

void HandEntityGrabManager::OnDisable() {
    if (_subscribed == nullptr) return;
    _subscribed->UnsubscribeStartGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStartGrab>(this));
    _subscribed->UnsubscribeStopGrabEvent(GrabEventHandler::From<&HandEntityGrabManager::OnStopGrab>(this));
    _subscribed.reset();
}

void HandEntityGrabManager::OnStartGrab(Verrin::Interaction::Handlers::IGrabHandler&,
                                        Verrin::Interaction::Interactables::IGrabbable&) {
    _handEntity.WantToAdd<HandIsBeingUsedComponent>(this);
}

void HandEntityGrabManager::OnStopGrab(Verrin::Interaction::Handlers::IGrabHandler&,
                                       Verrin::Interaction::Interactables::IGrabbable&) {
    _handEntity.WantToRemove<HandIsBeingUsedComponent>(this);
}

} // namespace WildWeave
