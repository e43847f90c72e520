#pragma once
// The user's floor-height correction in metres (how far the rig is raised or lowered).
#include "engine/base/Delegate.h"

namespace Verrin::Locomotion {

using FloorAdjustmentHeightEventHandler = Engine::Delegate<void(float height)>;

class IFloorAdjustment {
public:
    virtual ~IFloorAdjustment() = default;
    virtual float Height() const = 0;
    virtual void SetHeight(float value) = 0;
    virtual void SubscribeHeightChangedEvent(const FloorAdjustmentHeightEventHandler& handler) = 0;
    virtual void UnsubscribeHeightChangedEvent(const FloorAdjustmentHeightEventHandler& handler) = 0;
};

} // namespace Verrin::Locomotion
