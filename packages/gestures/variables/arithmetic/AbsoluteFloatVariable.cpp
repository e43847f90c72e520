/*
 * Evaluates the input on the frame and drops its sign, so -2.5 gives 2.5 and NaN stays NaN.
 */
#include "packages/gestures/variables/arithmetic/AbsoluteFloatVariable.h"

#include <cmath>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

AbsoluteFloatVariable::AbsoluteFloatVariable(VariablePtr<float> variable) : _variable(std::move(variable)) {}

float AbsoluteFloatVariable::Compute(const UserFrame& frame) {
    return std::fabs(Detail::Input(_variable).GetValue(frame));
}

// A null input is accepted here and fails only when the variable is first evaluated.
std::shared_ptr<AbsoluteFloatVariable> AbsoluteFloatVariableExtensions::Absolute(VariablePtr<float> variable) {
    return std::make_shared<AbsoluteFloatVariable>(std::move(variable));
}

} // namespace Verrin::Gestures
