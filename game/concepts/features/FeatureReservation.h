#pragma once
// A held reservation of features of an entity; disposing it gives them back. Active until disposed or
// cancelled by a later overlapping request; inactive for good afterwards. CancelledEvent is raised only
// when a later request cancels it, never by a plain Dispose.
#include "engine/base/Delegate.h"

namespace WildWeave {

class FeatureReservation {
public:
    using CancelledHandler = Engine::Delegate<void()>;

    virtual ~FeatureReservation() = default;
    virtual bool IsActive() const = 0;
    // Safe from any thread.
    virtual void AddCancelledEvent(const CancelledHandler& handler) = 0;
    virtual void RemoveCancelledEvent(const CancelledHandler& handler) = 0;
    // Only the first call does anything.
    virtual void Dispose() = 0;

protected:
    FeatureReservation() = default;
    FeatureReservation(const FeatureReservation&) = default;
    FeatureReservation& operator=(const FeatureReservation&) = default;
};

} // namespace WildWeave
