#pragma once
// A held reservation of features; disposing it gives them back (the first Dispose only). Cancelled
// when a later request that may cancel it overlaps it: it is then released and raises CancelledEvent.
// Made by FeatureReservations. Main thread only.
#include "engine/core/CallbackList.h"

namespace WildWeave {

class FeatureReservation {
public:
    virtual ~FeatureReservation() = default;
    virtual bool IsActive() const = 0;
    virtual Engine::CallbackList<void()>& CancelledEvent() = 0;
    virtual void Dispose() = 0;

protected:
    FeatureReservation() = default;
    FeatureReservation(const FeatureReservation&) = default;
    FeatureReservation& operator=(const FeatureReservation&) = default;
};

} // namespace WildWeave
