#pragma once
// The player's view point as the ruins' helpers measure it: the main camera's pose, or zero without one.
#include "engine/math/Vector3.h"

namespace Verrin::WildWeave::Ruins {

struct RuinsManager {
    // The main camera's world position, or (0, 0, 0) without a main camera.
    static Engine::Vector3 GetPlayerPos();
    // The main camera's forward direction, or (0, 0, 0) without a main camera.
    static Engine::Vector3 GetPlayerDirection();
};

} // namespace Verrin::WildWeave::Ruins
