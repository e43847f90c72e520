/*
 * Builds quotient variables with a float divisor for floats and vectors; plain divisors become
 * constants and go through the variable forms.
 */
#include "packages/gestures/variables/arithmetic/DivideVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<DivideFloatVariable> DivideVariableExtensions::DividedBy(VariablePtr<float> a, VariablePtr<float> b) {
    return std::make_shared<DivideFloatVariable>(std::move(a), std::move(b));
}

std::shared_ptr<DivideFloatVariable> DivideVariableExtensions::DividedBy(VariablePtr<float> a, float b) {
    // A plain zero is accepted here too, as the division happens only on evaluation.
    return DividedBy(std::move(a), Variable::ToConstantVariable(b));
}

std::shared_ptr<DivideVector3Variable> DivideVariableExtensions::DividedBy(VariablePtr<Engine::Vector3> a,
                                                                           VariablePtr<float> b) {
    return std::make_shared<DivideVector3Variable>(std::move(a), std::move(b));
}

std::shared_ptr<DivideVector3Variable> DivideVariableExtensions::DividedBy(VariablePtr<Engine::Vector3> a, float b) {
    // Forwards to the vector overload, chosen by the type of a; the divisor stays a single float
    // for all components.
    return DividedBy(std::move(a), Variable::ToConstantVariable(b));
}

} // namespace Verrin::Gestures
