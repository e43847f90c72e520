/*
 * Builds the fastest-rate variable that matches the input type, vector or float. As the duration
 * becomes a variable in either case, the variable classes need only one constructor and read a
 * fixed duration and a changing one the same way.
 */
#include "packages/gestures/variables/windows/MaxVelocityVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<MaxVelocityVector3Variable> MaxVelocityVariableExtensions::MaxVelocity(
    VariablePtr<Engine::Vector3> variable, VariablePtr<float> duration) {
    return std::make_shared<MaxVelocityVector3Variable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MaxVelocityVector3Variable> MaxVelocityVariableExtensions::MaxVelocity(
    VariablePtr<Engine::Vector3> variable, float duration) {
    // Wrapping the number selects the overload above, which takes a variable; passing the float on
    // unchanged would call this overload again without end.
    return MaxVelocity(std::move(variable), Variable::ToConstantVariable(duration));
}

std::shared_ptr<MaxVelocityFloatVariable> MaxVelocityVariableExtensions::MaxVelocity(VariablePtr<float> variable,
                                                                                     VariablePtr<float> duration) {
    // Ownership of both inputs moves into the new variable, which keeps them alive as long as it
    // exists.
    return std::make_shared<MaxVelocityFloatVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MaxVelocityFloatVariable> MaxVelocityVariableExtensions::MaxVelocity(VariablePtr<float> variable,
                                                                                     float duration) {
    return MaxVelocity(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
