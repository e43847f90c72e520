/*
 * Rescales a direction input to length 1, leaving the arithmetic to Direction's own normalized().
 */
#include "packages/gestures/variables/vectors/DirectionNormalizedVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

DirectionNormalizedVariable::DirectionNormalizedVariable(VariablePtr<Common::Direction> direction)
    : _direction(std::move(direction)) {}

Common::Direction DirectionNormalizedVariable::Compute(const UserFrame& frame) {
    // (0, 0, 0.000001) becomes (0, 0, 1) here, though the same Vector3 would give zero.
    return Detail::Input(_direction).GetValue(frame).normalized();
}

} // namespace Verrin::Gestures
