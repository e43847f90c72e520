/*
 * Returns the smaller of two floats read on the same frame.
 */
#include "packages/gestures/variables/arithmetic/MinFloatVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

MinFloatVariable::MinFloatVariable(VariablePtr<float> a, VariablePtr<float> b) : _a(std::move(a)), _b(std::move(b)) {}

float MinFloatVariable::Compute(const UserFrame& frame) {
    const float a = Detail::Input(_a).GetValue(frame);
    const float b = Detail::Input(_b).GetValue(frame);
    // Gives b on equality or NaN: a NaN with b 2 gives 2, the reverse NaN.
    return a < b ? a : b;
}

} // namespace Verrin::Gestures
