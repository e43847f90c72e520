/*
 * Turns the start and end of a grab, seen as a component added to and removed from the hand
 * entity, into a request to hide the hand. The choice between controller and tracked hand is made
 * once, when the grab starts.
 */
#include "game/hands/HideHandWhenGrabbing.h"

#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

void HideHandWhenGrabbing::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_handEntity);
    in.Optional(_handTrackingInput);
    in.Optional(_inputSource);
}

void HideHandWhenGrabbing::OnEnable() {
    // Remembers the entity listened to, so OnDisable detaches from the same one after a later
    // SetHandEntity.
    _subscribed = _handEntity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&HideHandWhenGrabbing::OnAdded>(_subscribed, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&HideHandWhenGrabbing::OnRemoved>(_subscribed, this, 0);
}

void HideHandWhenGrabbing::OnDisable() {
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&HideHandWhenGrabbing::OnAdded>(_subscribed, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&HideHandWhenGrabbing::OnRemoved>(_subscribed, this);
}

void HideHandWhenGrabbing::OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbing>&) {
    // A missing tracking input counts as a controller. The level is not read again during the
    // grab, so switching input midway does not change the request.
    const bool isController = _handTrackingInput == nullptr ||
                              _handTrackingInput->GetTrackingLevel(_inputSource) == Verrin::Input::HandTrackingLevel::None;
    if (isController) _handEntity.WantToAdd<IsHiddenComponent>(this);
}

void HideHandWhenGrabbing::OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbing>&) {
    // Runs for a tracked hand's grab too, where OnAdded made no request.
    _handEntity.WantToRemove<IsHiddenComponent>(this);
}

} // namespace WildWeave
