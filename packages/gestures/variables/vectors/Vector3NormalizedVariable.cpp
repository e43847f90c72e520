/*
 * Brings a vector input to unit length on a frame through the engine's own normalized().
 */
#include "packages/gestures/variables/vectors/Vector3NormalizedVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

Vector3NormalizedVariable::Vector3NormalizedVariable(VariablePtr<Engine::Vector3> vector)
    : _vector(std::move(vector)) {}

Engine::Vector3 Vector3NormalizedVariable::Compute(const UserFrame& frame) {
    // (0, 3, 4) becomes (0, 0.6, 0.8).
    return Detail::Input(_vector).GetValue(frame).normalized();
}

} // namespace Verrin::Gestures
