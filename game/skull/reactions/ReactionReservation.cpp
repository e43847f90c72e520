/*
 * Owns at most one feature reservation, giving up the old one before it asks for the next.
 */
#include "game/skull/reactions/ReactionReservation.h"

#include "game/concepts/features/FeatureReservations.h"

namespace WildWeave {

bool ReactionReservation::TryTake(Verrin::Entities::Entity skull, const SerializedFeatureReservationRequest& request) {
    // Comes first, so a refused request leaves nothing held, not the earlier reservation.
    Dispose();
    std::shared_ptr<FeatureReservation> granted;
    if (!FeatureReservations::TryReserve(skull, request, granted)) return false;
    _reservation = std::move(granted);
    return true;
}

bool ReactionReservation::IsHeld() const { return _reservation != nullptr && _reservation->IsActive(); }

ReactionLine::Options ReactionReservation::Reserved(ReactionLine::Options options) const {
    // Replaces whatever reservation the options carried, with null when none was taken.
    options.reservation = _reservation;
    return options;
}

void ReactionReservation::Dispose() {
    if (_reservation == nullptr) return;
    // Emptying the member before the call means a nested Dispose finds nothing to do.
    std::shared_ptr<FeatureReservation> held = std::move(_reservation);
    _reservation = nullptr;
    held->Dispose();
}

} // namespace WildWeave
