#pragma once
// Where sounds emitted for an entity are placed: at Position (world space when IsWorld, else local to
// the sound's parent) and, when Parent is set, under that transform.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

struct DefaultSoundEmissionPointComponent {
    bool IsWorld = false;
    Engine::Vector3 Position = Engine::Vector3::zero();
    Engine::Handle<Engine::Transform> Parent;
};

} // namespace WildWeave
