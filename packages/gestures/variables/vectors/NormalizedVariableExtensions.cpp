/*
 * Picks the normalising variable by the input's type, so the choice of overload also decides how
 * very short inputs are treated.
 */
#include "packages/gestures/variables/vectors/NormalizedVariableExtensions.h"

#include <utility>

namespace Verrin::Gestures {

std::shared_ptr<Vector3NormalizedVariable> NormalizedVariableExtensions::Normalized(
    VariablePtr<Engine::Vector3> vector) {
    return std::make_shared<Vector3NormalizedVariable>(std::move(vector));
}

// A tiny but non-zero input keeps its direction here.
std::shared_ptr<DirectionNormalizedVariable> NormalizedVariableExtensions::Normalized(
    VariablePtr<Common::Direction> direction) {
    return std::make_shared<DirectionNormalizedVariable>(std::move(direction));
}

} // namespace Verrin::Gestures
