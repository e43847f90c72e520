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
    // The occupant keeps a pointer to this location: let it go first.
    StopOccupying();
}

bool SnapLocation::TryStartOccupying(Attributes::ISnapToLocationAttribute& occupiedBy) {
    if (IsOccupied(*this)) return false;
    _occupiedBy = &occupiedBy;
    StartSnapEvent.Invoke(*this, occupiedBy);
    _watched = occupiedBy.Interactable();
    _watchedComponent = dynamic_cast<Engine::Component*>(_watched);
    _watchedIsComponent = !_watchedComponent.IsNull();
    if (_watched != nullptr)
        _watched->SubscribeStartGrabEvent(
            Interactables::GrabEventHandler::From<&SnapLocation::OnOccupantGrabbed>(this));
    return true;
}

void SnapLocation::GrabbableOnStartGrab(Interactables::IGrabbable&, Handlers::IGrabHandler&) { StopOccupying(); }

void SnapLocation::StopOccupying() {
    if (!IsOccupied(*this)) return;
    // A grabbable component destroyed on its own leaves nothing to unsubscribe from.
    const bool watchedGone = _watchedIsComponent && _watchedComponent.IsNull();
    if (_watched != nullptr && !watchedGone)
        _watched->UnsubscribeStartGrabEvent(
            Interactables::GrabEventHandler::From<&SnapLocation::OnOccupantGrabbed>(this));
    _watched = nullptr;
    _watchedComponent = nullptr;
    Attributes::ISnapToLocationAttribute* former = _occupiedBy;
    _occupiedBy = nullptr;
    StopSnapEvent.Invoke(*this, *former);
}

} // namespace Verrin::Interaction::Snapping
