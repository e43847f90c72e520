#pragma once
// One value a material override may set: whether it does, and the value.
#include "engine/physics/PhysicsTypes.h"

namespace Verrin::Common {

template <class T>
struct ParameterOverride {
    bool Override = false;
    T Value{};
};

using FloatOverride = ParameterOverride<float>;
using CombineOverride = ParameterOverride<Engine::PhysicMaterialCombine>;

} // namespace Verrin::Common
