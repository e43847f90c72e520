/*
 * Builds sum variables for floats and vectors, with plain second operands wrapped in constants and
 * forwarded to the variable forms.
 */
#include "packages/gestures/variables/arithmetic/AddVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<AddFloatVariable> AddVariableExtensions::Plus(VariablePtr<float> a, VariablePtr<float> b) {
    return std::make_shared<AddFloatVariable>(std::move(a), std::move(b));
}

std::shared_ptr<AddFloatVariable> AddVariableExtensions::Plus(VariablePtr<float> a, float b) {
    // The wrapped constant selects the overload of two variables, so the sum is constructed in one
    // place.
    return Plus(std::move(a), Variable::ToConstantVariable(b));
}

std::shared_ptr<AddVector3Variable> AddVariableExtensions::Plus(VariablePtr<Engine::Vector3> a,
                                                                VariablePtr<Engine::Vector3> b) {
    return std::make_shared<AddVector3Variable>(std::move(a), std::move(b));
}

std::shared_ptr<AddVector3Variable> AddVariableExtensions::Plus(VariablePtr<Engine::Vector3> a,
                                                                const Engine::Vector3& b) {
    // The vector is wrapped once at build time, so every evaluation adds the same b.
    return Plus(std::move(a), Variable::ToConstantVariable(b));
}

} // namespace Verrin::Gestures
