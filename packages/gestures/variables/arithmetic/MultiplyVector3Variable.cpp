/*
 * Scales a vector by a float, both read on the same frame.
 */
#include "packages/gestures/variables/arithmetic/MultiplyVector3Variable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

MultiplyVector3Variable::MultiplyVector3Variable(VariablePtr<Engine::Vector3> a, VariablePtr<float> b)
    : _a(std::move(a)), _b(std::move(b)) {}

Engine::Vector3 MultiplyVector3Variable::Compute(const UserFrame& frame) {
    const Engine::Vector3 a = Detail::Input(_a).GetValue(frame);
    const float b = Detail::Input(_b).GetValue(frame);
    // With a (1, 2, 3) and b 2 the result is (2, 4, 6).
    return a * b;
}

} // namespace Verrin::Gestures
