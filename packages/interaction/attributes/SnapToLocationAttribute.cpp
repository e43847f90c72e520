#include "packages/interaction/attributes/SnapToLocationAttribute.h"

namespace Verrin::Interaction::Attributes {

void SnapToLocationAttribute::OnEnable() {
    BaseAttributeComponent::OnEnable();
    if (Interactables::IGrabbable* grabbable = Interactable()) {
        grabbable->SubscribeStopGrabEvent(
            Interactables::GrabEventHandler::From<&SnapToLocationAttribute::OnGrabbableStopGrab>(this));
        _subscribedGrabbable = grabbable;
    }
}

void SnapToLocationAttribute::OnDisable() {
    if (_subscribedGrabbable != nullptr && Interactable() == _subscribedGrabbable)
        _subscribedGrabbable->UnsubscribeStopGrabEvent(
            Interactables::GrabEventHandler::From<&SnapToLocationAttribute::OnGrabbableStopGrab>(this));
    _subscribedGrabbable = nullptr;
    BaseAttributeComponent::OnDisable();
}

void SnapToLocationAttribute::OnDestroy() {
    // The location keeps a pointer to its occupant.
    if (_occupyingLocation != nullptr) _occupyingLocation->StopOccupying();
    BaseAttributeComponent::OnDestroy();
}

void SnapToLocationAttribute::OnGrabbableStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler&) {
    Snapping::SnapLocationTypeSO* type = _snapLocationType.Get();
    if (type == nullptr || _occupyingLocation != nullptr) return;
    Snapping::ISnapLocation* location = nullptr;
    if (!type->ClosestLocation(grabbable.Transform().position(), _maxDistanceToSnap, location)) return;
    if (!location->TryStartOccupying(*this)) return;
    _occupyingLocation = location;
    location->SubscribeStopSnapEvent(
        Snapping::SnapLocationEventHandler::From<&SnapToLocationAttribute::OnLocationStopSnap>(this));
}

void SnapToLocationAttribute::OnLocationStopSnap(Snapping::ISnapLocation& location, ISnapToLocationAttribute&) {
    location.UnsubscribeStopSnapEvent(
        Snapping::SnapLocationEventHandler::From<&SnapToLocationAttribute::OnLocationStopSnap>(this));
    if (&location == _occupyingLocation) _occupyingLocation = nullptr;
}

void SnapToLocationAttribute::LateUpdate() {
    if (_occupyingLocation == nullptr) return;
    Interactables::IGrabbable* grabbable = Interactable();
    if (grabbable == nullptr) return;
    Common::ITransform& target = _occupyingLocation->Transform();
    grabbable->Transform().SetPosition(target.position());
    grabbable->Transform().SetRotation(target.rotation());
}

} // namespace Verrin::Interaction::Attributes
