/*
 * Ties a grabbable to a snap location through two events. The stop-grab event, heard between
 * OnEnable and OnDisable, looks for a location and claims it; LateUpdate then copies the
 * location's pose onto the grabbable until the location's stop event clears the claim.
 */
#include "packages/interaction/attributes/SnapToLocationAttribute.h"

namespace Verrin::Interaction::Attributes {

void SnapToLocationAttribute::OnEnable() {
    BaseAttributeComponent::OnEnable();
    if (Interactables::IGrabbable* grabbable = Interactable()) {
        grabbable->SubscribeStopGrabEvent(
            Interactables::GrabEventHandler::From<&SnapToLocationAttribute::OnGrabbableStopGrab>(this));
        // Kept so that OnDisable unsubscribes from this same grabbable without looking it up
        // again.
        _subscribedGrabbable = grabbable;
    }
}

void SnapToLocationAttribute::OnDisable() {
    if (Interactables::IGrabbable* grabbable = _subscribedGrabbable.Get())
        grabbable->UnsubscribeStopGrabEvent(
            Interactables::GrabEventHandler::From<&SnapToLocationAttribute::OnGrabbableStopGrab>(this));
    _subscribedGrabbable.Reset();
    BaseAttributeComponent::OnDisable();
}

void SnapToLocationAttribute::OnDestroy() {
    // The location names its occupant in its stop event: leave while this attribute still lives.
    if (Snapping::ISnapLocation* location = _occupyingLocation.Get()) location->StopOccupying();
    BaseAttributeComponent::OnDestroy();
}

void SnapToLocationAttribute::OnGrabbableStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler&) {
    Snapping::SnapLocationTypeSO* type = _snapLocationType.Get();
    // An attribute that already holds a location does not claim a second one on a later release.
    if (type == nullptr || _occupyingLocation.Get() != nullptr) return;
    Snapping::ISnapLocation* location = nullptr;
    if (!type->ClosestLocation(grabbable.Transform().position(), _maxDistanceToSnap, location)) return;
    // The claim can be refused. It is recorded and subscribed to only after it succeeds, so a
    // refusal leaves nothing to undo.
    if (!location->TryStartOccupying(*this)) return;
    _occupyingLocation = location;
    location->SubscribeStopSnapEvent(
        Snapping::SnapLocationEventHandler::From<&SnapToLocationAttribute::OnLocationStopSnap>(this));
}

void SnapToLocationAttribute::OnLocationStopSnap(Snapping::ISnapLocation& location, ISnapToLocationAttribute&) {
    location.UnsubscribeStopSnapEvent(
        Snapping::SnapLocationEventHandler::From<&SnapToLocationAttribute::OnLocationStopSnap>(this));
    // Only the location held now clears the claim; a stop event from another one just ends that
    // subscription.
    if (&location == _occupyingLocation.Get()) _occupyingLocation.Reset();
}

void SnapToLocationAttribute::LateUpdate() {
    Snapping::ISnapLocation* location = _occupyingLocation.Get();
    if (location == nullptr) return;
    Interactables::IGrabbable* grabbable = Interactable();
    if (grabbable == nullptr) return;
    Common::ITransform& target = location->Transform();
    grabbable->Transform().SetPosition(target.position());
    grabbable->Transform().SetRotation(target.rotation());
}

} // namespace Verrin::Interaction::Attributes
