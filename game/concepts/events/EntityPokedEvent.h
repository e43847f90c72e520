#pragma once
// The target was poked at this point (the touch-screen and flat-screen pokes); raised on the poked
// entity.
#include "engine/math/Vector3.h"

namespace WildWeave {

struct EntityPokedEvent {
    Engine::Vector3 ContactPoint = Engine::Vector3::zero();
};

} // namespace WildWeave
