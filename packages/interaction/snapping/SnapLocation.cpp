#include "packages/interaction/snapping/SnapLocation.h"

#include "packages/interaction/snapping/SnapExtensions.h"

namespace Verrin::Interaction::Snapping {

void SnapLocation::SetSnapLocationType(SnapLocationTypeSO* type) {
    if (isActiveAndEnabled()) {
        if (SnapLocationTypeSO* old = _snapLocationType.Get()) old->UnregisterLocation(*this);
        if (type != nullptr) type->RegisterLocation(*this);
    }
    _snapLocationType = type;
}

void SnapLocation::OnEnable() {
    if (SnapLocationTypeSO* type = _snapLocationType.Get()) type->RegisterLocation(*this);
}

void SnapLocation::OnDisable() {
    if (SnapLocationTypeSO* type = _snapLocationType.Get()) type->UnregisterLocation(*this);
}

void SnapLocation::OnDestroy() {
    // The occupant and the companions hear of it through the stop event, while this location lives.
    StopOccupying();
}

bool SnapLocation::TryStartOccupying(Attributes::ISnapToLocationAttribute& occupiedBy) {
    if (IsOccupied(*this)) return false;
    // References first: an occupant that could not be checked later is refused before anything changes.
    Engine::Ref<Attributes::ISnapToLocationAttribute> occupant = &occupiedBy;
    Engine::Ref<Interactables::IGrabbable> watched = occupiedBy.Interactable();
    // A former occupant destroyed without leaving may still have its grabbable watched.
    StopWatching();
    _occupiedBy = occupant;
    StartSnapEvent.Invoke(*this, occupiedBy);
    _watched = watched;
    if (Interactables::IGrabbable* grabbable = _watched.Get())
        grabbable->SubscribeStartGrabEvent(Interactables::GrabEventHandler::From<&SnapLocation::OnOccupantGrabbed>(this));
    return true;
}

void SnapLocation::StopWatching() {
    if (Interactables::IGrabbable* grabbable = _watched.Get())
        grabbable->UnsubscribeStartGrabEvent(Interactables::GrabEventHandler::From<&SnapLocation::OnOccupantGrabbed>(this));
    _watched.Reset();
}

void SnapLocation::GrabbableOnStartGrab(Interactables::IGrabbable&, Handlers::IGrabHandler&) { StopOccupying(); }

void SnapLocation::StopOccupying() {
    // A grabbable destroyed on its own leaves nothing to unsubscribe from.
    StopWatching();
    Attributes::ISnapToLocationAttribute* former = _occupiedBy.Get();
    _occupiedBy.Reset();
    // An occupant destroyed without leaving has nobody to tell.
    if (former != nullptr) StopSnapEvent.Invoke(*this, *former);
}

} // namespace Verrin::Interaction::Snapping
