#pragma once
// Normalized of a vector (zero at a length of 0.00001 or less) or of a direction (zero only at a
// length of exactly 0).
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/vectors/DirectionNormalizedVariable.h"
#include "packages/gestures/variables/vectors/Vector3NormalizedVariable.h"

namespace Verrin::Gestures {

struct NormalizedVariableExtensions {
    static std::shared_ptr<Vector3NormalizedVariable> Normalized(VariablePtr<Engine::Vector3> vector);
    static std::shared_ptr<DirectionNormalizedVariable> Normalized(VariablePtr<Common::Direction> direction);
};

} // namespace Verrin::Gestures
