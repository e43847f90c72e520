#pragma once
// On the skull's entity while the player kisses it: whether the kiss is on the lips, the world point it
// landed on and the direction of the player's face.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct IsBeingKissedByUserComponent {
    IsBeingKissedByUserComponent() = default;
    IsBeingKissedByUserComponent(bool isOnLips, Engine::Vector3 position, Engine::Vector3 normal)
        : IsOnLips(isOnLips), Position(position), Normal(normal) {}

    bool IsOnLips = false;
    Engine::Vector3 Position;
    Engine::Vector3 Normal;
};

} // namespace WildWeave
