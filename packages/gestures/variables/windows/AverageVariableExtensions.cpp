/*
 * Builds the windowed averages for floats, vectors and rays, and a standard deviation on top of
 * the float average. A duration given as a plain number becomes a constant variable and goes
 * through the overload that takes a variable. The deviation has no class of its own: a lambda in a
 * DynamicVariable first asks the average for the mean, then walks the same window again.
 */
#include "packages/gestures/variables/windows/AverageVariableExtensions.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"
#include "packages/gestures/variables/DynamicVariable.h"

namespace Verrin::Gestures {

std::shared_ptr<AverageFloatVariable> AverageVariableExtensions::Average(VariablePtr<float> variable,
                                                                         VariablePtr<float> duration) {
    return std::make_shared<AverageFloatVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<AverageFloatVariable> AverageVariableExtensions::Average(VariablePtr<float> variable, float duration) {
    return Average(std::move(variable), Variable::ToConstantVariable(duration));
}

std::shared_ptr<AverageVector3Variable> AverageVariableExtensions::Average(VariablePtr<Engine::Vector3> variable,
                                                                           VariablePtr<float> duration) {
    return std::make_shared<AverageVector3Variable>(std::move(variable), std::move(duration));
}

std::shared_ptr<AverageVector3Variable> AverageVariableExtensions::Average(VariablePtr<Engine::Vector3> variable,
                                                                           float duration) {
    return Average(std::move(variable), Variable::ToConstantVariable(duration));
}

std::shared_ptr<AverageRayVariable> AverageVariableExtensions::Average(VariablePtr<Common::RayData> variable,
                                                                       VariablePtr<float> duration) {
    return std::make_shared<AverageRayVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<AverageRayVariable> AverageVariableExtensions::Average(VariablePtr<Common::RayData> variable,
                                                                       float duration) {
    return Average(std::move(variable), Variable::ToConstantVariable(duration));
}

VariablePtr<float> AverageVariableExtensions::StandardDeviation(VariablePtr<float> variable,
                                                                VariablePtr<float> duration) {
    // Both pointers are passed by copy because the lambda below still needs them; moving them here
    // would leave it with empty inputs.
    std::shared_ptr<AverageFloatVariable> average = Average(variable, duration);
    return std::make_shared<DynamicVariable<float>>([average = std::move(average), variable = std::move(variable),
                                                     duration = std::move(duration)](const UserFrame& frame) {
        // The mean has to be known before any deviation can be summed, which is why the window is
        // walked a second time.
        const float mean = average->GetValue(frame);
        // Read from the same variable and frame as the average's own duration, so that the mean
        // and the deviations cover the same window. Giving the two different durations would
        // measure the spread around the wrong mean.
        const float d = Detail::Input(duration).GetValue(frame);
        float sum = 0.0f;
        int32_t count = 0;
        Detail::ForEachInWindow(frame, d, Detail::Input(variable), [&](const float& value, float) {
            sum += (value - mean) * (value - mean);
            ++count;
        });
        // Divides by the count, not by one less. Values 1 and 3 have mean 2 and squared deviations
        // 1 + 1, so the result is sqrt(2 / 2) = 1. A single value gives 0, as does an empty
        // window.
        return count == 0 ? 0.0f : std::sqrt(sum / static_cast<float>(count));
    });
}

VariablePtr<float> AverageVariableExtensions::StandardDeviation(VariablePtr<float> variable, float duration) {
    return StandardDeviation(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
