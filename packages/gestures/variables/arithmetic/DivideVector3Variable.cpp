/*
 * Scales a vector down by a float, both read on the same frame.
 */
#include "packages/gestures/variables/arithmetic/DivideVector3Variable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

DivideVector3Variable::DivideVector3Variable(VariablePtr<Engine::Vector3> a, VariablePtr<float> b)
    : _a(std::move(a)), _b(std::move(b)) {}

Engine::Vector3 DivideVector3Variable::Compute(const UserFrame& frame) {
    // Copied before b is evaluated, so the division uses a as it was read.
    const Engine::Vector3 a = Detail::Input(_a).GetValue(frame);
    const float b = Detail::Input(_b).GetValue(frame);
    return a / b;
}

} // namespace Verrin::Gestures
