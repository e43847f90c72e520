/*
 * Builds the average-velocity variable that matches the input type, vector or float. The forms
 * taking a plain number turn it into a constant and hand over to the forms taking a variable,
 * which do the construction.
 */
#include "packages/gestures/variables/windows/AverageVelocityVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<AverageVelocityVector3Variable> AverageVelocityVariableExtensions::AverageVelocity(
    VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration) {
    return std::make_shared<AverageVelocityVector3Variable>(std::move(variable), std::move(duration));
}

std::shared_ptr<AverageVelocityVector3Variable> AverageVelocityVariableExtensions::AverageVelocity(
    VariablePtr<Engine::Vector3> variable, float duration) {
    // The constant is a variable and not a float, so this resolves to the overload above instead
    // of calling itself.
    return AverageVelocity(std::move(variable), Variable::ToConstantVariable(duration));
}

std::shared_ptr<AverageVelocityFloatVariable> AverageVelocityVariableExtensions::AverageVelocity(
    VariablePtr<float> variable, VariablePtr<float> duration) {
    // Both pointers are only stored here; they are first used when the variable is evaluated.
    return std::make_shared<AverageVelocityFloatVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<AverageVelocityFloatVariable> AverageVelocityVariableExtensions::AverageVelocity(
    VariablePtr<float> variable, float duration) {
    return AverageVelocity(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
