/*
 * Builds product variables that multiply a float or a vector by a float. Plain factors are wrapped
 * in constants and forwarded, so each product type is constructed in one place.
 */
#include "packages/gestures/variables/arithmetic/MultiplyVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<MultiplyFloatVariable> MultiplyVariableExtensions::MultipliedBy(VariablePtr<float> a,
                                                                                VariablePtr<float> b) {
    return std::make_shared<MultiplyFloatVariable>(std::move(a), std::move(b));
}

std::shared_ptr<MultiplyFloatVariable> MultiplyVariableExtensions::MultipliedBy(VariablePtr<float> a, float b) {
    // The constant matches the overload of two float variables, so there is no recursion.
    return MultipliedBy(std::move(a), Variable::ToConstantVariable(b));
}

std::shared_ptr<MultiplyVector3Variable> MultiplyVariableExtensions::MultipliedBy(VariablePtr<Engine::Vector3> a,
                                                                                  VariablePtr<float> b) {
    return std::make_shared<MultiplyVector3Variable>(std::move(a), std::move(b));
}

std::shared_ptr<MultiplyVector3Variable> MultiplyVariableExtensions::MultipliedBy(VariablePtr<Engine::Vector3> a,
                                                                                  float b) {
    // Here the type of a leads to the vector overload, and the one factor applies to all
    // components.
    return MultipliedBy(std::move(a), Variable::ToConstantVariable(b));
}

} // namespace Verrin::Gestures
