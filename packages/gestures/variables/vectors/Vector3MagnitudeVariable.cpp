/*
 * Reduces a vector input to its length on a frame, with Magnitude as the short way to build that
 * variable.
 */
#include "packages/gestures/variables/vectors/Vector3MagnitudeVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

Vector3MagnitudeVariable::Vector3MagnitudeVariable(VariablePtr<Engine::Vector3> vector) : _vector(std::move(vector)) {}

float Vector3MagnitudeVariable::Compute(const UserFrame& frame) {
    // (0, 3, 4) gives 5. One input is read and used at once, so no copy is needed.
    return Detail::Input(_vector).GetValue(frame).magnitude();
}

std::shared_ptr<Vector3MagnitudeVariable> Vector3MagnitudeVariableExtensions::Magnitude(
    VariablePtr<Engine::Vector3> vector) {
    return std::make_shared<Vector3MagnitudeVariable>(std::move(vector));
}

} // namespace Verrin::Gestures
