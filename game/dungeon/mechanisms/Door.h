#pragma once
// One sliding leaf of a MechanicalDoor: its transform and how far it slides along its own forward axis.
// doorStart and doorGoal are the world positions the door works out at its start. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Verrin::WildWeave::TESSERA::Code::Snippets {

struct Door {
    Engine::Handle<Engine::Transform> doorTransform;
    float doorMovement = 0.0f;
    Engine::Vector3 doorStart{};
    Engine::Vector3 doorGoal{};
};

} // namespace Verrin::WildWeave::TESSERA::Code::Snippets
