#pragma once
// An object near which the hand takes a pose.
#include "engine/math/Vector3.h"
#include "game/hands/HandPose.h"

namespace WildWeave {

class IPoseNearbyHand {
public:
    virtual ~IPoseNearbyHand() = default;
    virtual WildWeave::HandPose HandPose() const = 0;
    // Scales the pose weight.
    virtual float Multiplier() const = 0;
    // World-space distance from the given point.
    virtual float GetDistance(Engine::Vector3 fromPosition) const = 0;
};

} // namespace WildWeave
