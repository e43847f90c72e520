/*
 * Subtracts one vector from another, both read on the same frame.
 */
#include "packages/gestures/variables/arithmetic/SubtractVector3Variable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

SubtractVector3Variable::SubtractVector3Variable(VariablePtr<Engine::Vector3> a, VariablePtr<Engine::Vector3> b)
    : _a(std::move(a)), _b(std::move(b)) {}

Engine::Vector3 SubtractVector3Variable::Compute(const UserFrame& frame) {
    const Engine::Vector3 a = Detail::Input(_a).GetValue(frame);
    const Engine::Vector3 b = Detail::Input(_b).GetValue(frame);
    // Order matters: this is the vector that leads from b to a.
    return a - b;
}

} // namespace Verrin::Gestures
