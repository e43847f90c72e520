/*
 * Builds difference variables for floats and vectors, keeping the operand order: a is what b is
 * taken from.
 */
#include "packages/gestures/variables/arithmetic/SubtractVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<SubtractFloatVariable> SubtractVariableExtensions::Minus(VariablePtr<float> a, VariablePtr<float> b) {
    return std::make_shared<SubtractFloatVariable>(std::move(a), std::move(b));
}

std::shared_ptr<SubtractFloatVariable> SubtractVariableExtensions::Minus(VariablePtr<float> a, float b) {
    // Wraps b and forwards to the overload of two variables; swapping the arguments would flip the
    // sign.
    return Minus(std::move(a), Variable::ToConstantVariable(b));
}

std::shared_ptr<SubtractVector3Variable> SubtractVariableExtensions::Minus(VariablePtr<Engine::Vector3> a,
                                                                           VariablePtr<Engine::Vector3> b) {
    return std::make_shared<SubtractVector3Variable>(std::move(a), std::move(b));
}

std::shared_ptr<SubtractVector3Variable> SubtractVariableExtensions::Minus(VariablePtr<Engine::Vector3> a,
                                                                           const Engine::Vector3& b) {
    // The constant keeps b fixed for every frame, while a is still read anew.
    return Minus(std::move(a), Variable::ToConstantVariable(b));
}

} // namespace Verrin::Gestures
