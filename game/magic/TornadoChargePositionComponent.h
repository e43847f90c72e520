#pragma once
// On a hand entity while its tornado charges: the charge and where the whirl is.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct TornadoChargePositionComponent {
    struct Input {
        // World position of the whirl's centre.
        Engine::Vector3 Position;
        // The whirl's axis, not normalised.
        Engine::Vector3 Axis;
        // The whirl's uniform scale.
        float Radius = 0.0f;
        // The hand's speed in metres per second.
        float Speed = 0.0f;
    };

    // 0..1.
    float TornadoCharge = 0.0f;
    Input TornadoInput;
};

} // namespace WildWeave
