/*
 * Measures the gap between two position inputs on a frame, with DistanceFrom as the short way to
 * build the measurement. The overload for a fixed point only wraps that point and forwards, so
 * both forms share one Compute.
 */
#include "packages/gestures/variables/vectors/PositionDistanceVariable.h"

#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PositionDistanceVariable::PositionDistanceVariable(VariablePtr<Common::Position> a, VariablePtr<Common::Position> b)
    : _a(std::move(a)), _b(std::move(b)) {}

float PositionDistanceVariable::Compute(const UserFrame& frame) {
    // The copy keeps a's value from this frame even if evaluating _b touches _a on another.
    const Common::Position a = Detail::Input(_a).GetValue(frame);
    const Common::Position& b = Detail::Input(_b).GetValue(frame);
    return Common::Position::Distance(a, b);
}

std::shared_ptr<PositionDistanceVariable> Vector3DistanceVariableExtensions::DistanceFrom(
    VariablePtr<Common::Position> a, VariablePtr<Common::Position> b) {
    return std::make_shared<PositionDistanceVariable>(std::move(a), std::move(b));
}

std::shared_ptr<PositionDistanceVariable> Vector3DistanceVariableExtensions::DistanceFrom(
    VariablePtr<Common::Position> a, const Common::Position& b) {
    return DistanceFrom(std::move(a), Variable::ToConstantVariable(b));
}

} // namespace Verrin::Gestures
