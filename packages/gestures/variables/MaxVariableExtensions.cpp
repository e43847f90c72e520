/*
 * Builds variables for the maximum of a float, Vector3 or Direction input over a duration. The
 * overloads taking a plain float duration wrap it in a constant variable and forward to the
 * overload taking a variable, so both forms share one construction path. Float and Vector3 inputs
 * each get their own temporal class, while Direction is routed through the Vector3 one. No frame
 * is passed in here; these calls only wire variables together.
 */
#include "packages/gestures/variables/MaxVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/variables/AsVector3VariableExtensions.h"

namespace Verrin::Gestures {

std::shared_ptr<MaxTemporalFloatVariable> MaxVariableExtensions::Max(VariablePtr<float> variable,
                                                                     VariablePtr<float> duration) {
    return std::make_shared<MaxTemporalFloatVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MaxTemporalFloatVariable> MaxVariableExtensions::Max(VariablePtr<float> variable, float duration) {
    // A duration of 0.5f becomes a variable that yields 0.5 on every frame. Being a pointer, it no
    // longer matches the float parameter, so the call resolves to the overload above instead of
    // recursing.
    return Max(std::move(variable), Variable::ToConstantVariable(duration));
}

std::shared_ptr<MaxTemporalFloatVariable> MaxVariableExtensions::Max(VariablePtr<float> variable,
                                                                     VariablePtr<float> duration,
                                                                     VariablePtr<float>& offsetWhenReached) {
    std::shared_ptr<MaxTemporalFloatVariable> extreme = Max(std::move(variable), std::move(duration));
    // The offset comes from the very object being returned, so that object must exist first.
    // Whatever pointer the caller's variable held before is replaced; if construction throws, it
    // keeps its old value.
    offsetWhenReached = extreme->OffsetWhenReached();
    return extreme;
}

std::shared_ptr<MaxTemporalFloatVariable> MaxVariableExtensions::Max(VariablePtr<float> variable, float duration,
                                                                     VariablePtr<float>& offsetWhenReached) {
    return Max(std::move(variable), Variable::ToConstantVariable(duration), offsetWhenReached);
}

std::shared_ptr<MaxTemporalVector3Variable> MaxVariableExtensions::Max(VariablePtr<Engine::Vector3> variable,
                                                                       VariablePtr<float> duration) {
    return std::make_shared<MaxTemporalVector3Variable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MaxTemporalVector3Variable> MaxVariableExtensions::Max(VariablePtr<Engine::Vector3> variable,
                                                                       float duration) {
    return Max(std::move(variable), Variable::ToConstantVariable(duration));
}

VariablePtr<Common::Direction> MaxVariableExtensions::Max(VariablePtr<Common::Direction> variable,
                                                          VariablePtr<float> duration) {
    // The converted input selects the Vector3 overload. The result is converted back, so callers
    // get a general Direction variable and not the MaxTemporalVector3Variable inside it.
    return AsVector3VariableExtensions::AsDirection(
        Max(AsVector3VariableExtensions::AsVector3(std::move(variable)), std::move(duration)));
}

VariablePtr<Common::Direction> MaxVariableExtensions::Max(VariablePtr<Common::Direction> variable, float duration) {
    return Max(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
