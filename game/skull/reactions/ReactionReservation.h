#pragma once
// The feature reservation a longer reaction holds for the skull while it runs: taken from the
// editor-set request before the reaction starts (it starts only when granted), carried by the
// reaction's lines so the skull counts it as their own, and disposed when the reaction ends or the
// component is disabled. Disposing twice, or without a reservation, does nothing; a later request that
// cancels it leaves it not held. Main thread only.
#include <memory>

#include "game/concepts/features/FeatureMask.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class ReactionReservation {
public:
    ReactionReservation() = default;
    ReactionReservation(const ReactionReservation&) = delete;
    ReactionReservation& operator=(const ReactionReservation&) = delete;
    ~ReactionReservation() { Dispose(); }

    // Disposes a reservation still held, then asks for a new one for the skull. NullEntityException
    // for a null skull and ArgumentException for a request that names no feature
    // (FeatureReservations::TryReserve).
    bool TryTake(Verrin::Entities::Entity skull, const SerializedFeatureReservationRequest& request);
    // Granted and neither disposed nor cancelled since.
    bool IsHeld() const;
    const std::shared_ptr<FeatureReservation>& reservation() const noexcept { return _reservation; }
    // The options with this reservation for a reserved line.
    ReactionLine::Options Reserved(ReactionLine::Options options = {}) const;
    void Dispose();

private:
    std::shared_ptr<FeatureReservation> _reservation;
};

} // namespace WildWeave
