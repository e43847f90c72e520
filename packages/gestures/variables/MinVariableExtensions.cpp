/*
 * Builds window minimum variables from their inputs. Overloads taking a plain duration wrap it in
 * a constant and forward to the variable form, so each kind of minimum is constructed in one
 * place. Nothing is evaluated here; inputs are only stored.
 */
#include "packages/gestures/variables/MinVariableExtensions.h"

#include <utility>

#include "packages/gestures/Variable.h"

namespace Verrin::Gestures {

std::shared_ptr<MinTemporalFloatVariable> MinVariableExtensions::Min(VariablePtr<float> variable,
                                                                     VariablePtr<float> duration) {
    return std::make_shared<MinTemporalFloatVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MinTemporalFloatVariable> MinVariableExtensions::Min(VariablePtr<float> variable, float duration) {
    // The constant is a variable pointer, so this picks the overload above and does not call
    // itself.
    return Min(std::move(variable), Variable::ToConstantVariable(duration));
}

// The returned minimum and the offset come from one object, so both describe the same window pass.
// The inputs are taken by value, so the caller's offset pointer may also be one of them.
std::shared_ptr<MinTemporalFloatVariable> MinVariableExtensions::Min(VariablePtr<float> variable,
                                                                     VariablePtr<float> duration,
                                                                     VariablePtr<float>& offsetWhenReached) {
    std::shared_ptr<MinTemporalFloatVariable> extreme = Min(std::move(variable), std::move(duration));
    // Assigned only once the minimum is held by a shared_ptr, which OffsetWhenReached requires.
    offsetWhenReached = extreme->OffsetWhenReached();
    return extreme;
}

std::shared_ptr<MinTemporalFloatVariable> MinVariableExtensions::Min(VariablePtr<float> variable, float duration,
                                                                     VariablePtr<float>& offsetWhenReached) {
    return Min(std::move(variable), Variable::ToConstantVariable(duration), offsetWhenReached);
}

std::shared_ptr<MinTemporalVector3Variable> MinVariableExtensions::Min(VariablePtr<Engine::Vector3> variable,
                                                                       VariablePtr<float> duration) {
    return std::make_shared<MinTemporalVector3Variable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MinTemporalVector3Variable> MinVariableExtensions::Min(VariablePtr<Engine::Vector3> variable,
                                                                       float duration) {
    // Resolves to the vector overload that takes a duration variable.
    return Min(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
