/*
 * Gives the offset between two position inputs on a frame, with DirectionTo as the short way to
 * build it. The result keeps its length, so a caller that needs a unit vector has to normalise it
 * afterwards.
 */
#include "packages/gestures/variables/vectors/DirectionToVariable.h"

#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

DirectionToVariable::DirectionToVariable(VariablePtr<Common::Position> a, VariablePtr<Common::Position> b)
    : _a(std::move(a)), _b(std::move(b)) {}

Common::Direction DirectionToVariable::Compute(const UserFrame& frame) {
    // Held by value, as evaluating _b may disturb what a reference into _a would show.
    const Common::Position a = Detail::Input(_a).GetValue(frame);
    const Common::Position& b = Detail::Input(_b).GetValue(frame);
    // a = (1, 2, 3) and b = (4, 2, 7) give (3, 0, 4).
    return Common::Direction::Between(a, b);
}

std::shared_ptr<DirectionToVariable> Vector3DirectionToVariableExtensions::DirectionTo(
    VariablePtr<Common::Position> a, VariablePtr<Common::Position> b) {
    return std::make_shared<DirectionToVariable>(std::move(a), std::move(b));
}

std::shared_ptr<DirectionToVariable> Vector3DirectionToVariableExtensions::DirectionTo(VariablePtr<Common::Position> a,
                                                                                       const Common::Position& b) {
    return DirectionTo(std::move(a), Variable::ToConstantVariable(b));
}

} // namespace Verrin::Gestures
