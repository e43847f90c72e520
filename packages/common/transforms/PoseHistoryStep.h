#pragma once
// One step of a pose history. A step whose TimeInTicks is 0 has never been written.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Verrin::Common {

struct PoseHistoryStep {
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Vector3 Velocity;
    Engine::Vector3 AngularVelocity;
    int64_t TimeInTicks = 0;
};

} // namespace Verrin::Common
