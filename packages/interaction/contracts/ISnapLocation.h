#pragma once
// A place an object can snap into; one occupant at a time.
#include "engine/base/Delegate.h"
#include "packages/common/transforms/ITransform.h"

namespace Verrin::Interaction::Attributes {
class ISnapToLocationAttribute;
}

namespace Verrin::Interaction::Snapping {

class ISnapLocation;

using SnapLocationEventHandler =
    Engine::Delegate<void(ISnapLocation& snapLocation, Attributes::ISnapToLocationAttribute& occupiedBy)>;

class ISnapLocation {
public:
    virtual ~ISnapLocation() = default;
    virtual void SubscribeStartSnapEvent(const SnapLocationEventHandler& handler) = 0;
    virtual void UnsubscribeStartSnapEvent(const SnapLocationEventHandler& handler) = 0;
    virtual void SubscribeStopSnapEvent(const SnapLocationEventHandler& handler) = 0;
    virtual void UnsubscribeStopSnapEvent(const SnapLocationEventHandler& handler) = 0;
    // The pose an occupant takes.
    virtual Common::ITransform& Transform() = 0;
    // The occupant, or null.
    virtual Attributes::ISnapToLocationAttribute* OccupiedBy() const = 0;
    virtual bool TryStartOccupying(Attributes::ISnapToLocationAttribute& occupiedBy) = 0;
    virtual void StopOccupying() = 0;
};

} // namespace Verrin::Interaction::Snapping
