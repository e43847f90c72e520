#pragma once
// Views of a value as another of the three vector types, typed as the general variable of the result:
// AsVector3 of a position or a direction, AsPosition and AsDirection of a vector. Each returns the
// input's own reference, computing nothing.
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/IVariable.h"

namespace Verrin::Gestures {

struct AsVector3VariableExtensions {
    static VariablePtr<Engine::Vector3> AsVector3(VariablePtr<Common::Position> position);
    static VariablePtr<Engine::Vector3> AsVector3(VariablePtr<Common::Direction> direction);
    static VariablePtr<Common::Position> AsPosition(VariablePtr<Engine::Vector3> vector);
    static VariablePtr<Common::Direction> AsDirection(VariablePtr<Engine::Vector3> vector);
};

} // namespace Verrin::Gestures
