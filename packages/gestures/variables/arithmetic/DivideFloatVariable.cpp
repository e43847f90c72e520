/*
 * Reads both inputs on the same frame and returns their float quotient.
 */
#include "packages/gestures/variables/arithmetic/DivideFloatVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

DivideFloatVariable::DivideFloatVariable(VariablePtr<float> a, VariablePtr<float> b)
    : _a(std::move(a)), _b(std::move(b)) {}

float DivideFloatVariable::Compute(const UserFrame& frame) {
    // Held by value, so evaluating b cannot change it.
    const float a = Detail::Input(_a).GetValue(frame);
    const float b = Detail::Input(_b).GetValue(frame);
    return a / b;
}

} // namespace Verrin::Gestures
