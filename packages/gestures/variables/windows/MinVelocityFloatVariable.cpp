/*
 * Turns the frames of a window into step rates and keeps the smallest. ForEachInWindow hands over
 * each value with its timestamp, RateSteps pairs it with the start of the step, and only the
 * resulting rates are compared. The builders make the variable, a plain duration being wrapped in
 * a constant first.
 */
#include "packages/gestures/variables/windows/MinVelocityFloatVariable.h"

#include <limits>
#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

MinVelocityFloatVariable::MinVelocityFloatVariable(VariablePtr<float> variable, VariablePtr<float> duration)
    : _variable(std::move(variable)), _duration(std::move(duration)) {}

float MinVelocityFloatVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    IVariable<float>& variable = Detail::Input(_variable);
    float slowest = std::numeric_limits<float>::max();
    // Declared outside the walk because it carries the step's start from one frame to the next.
    Detail::RateSteps<float> rates(0.0f);
    Detail::ForEachInWindow(frame, duration, variable, [&](const float& value, float timestamp) {
        rates.Visit(value, timestamp, [&](float rate) {
            // Rates of 2, 0.5 and 3 leave 0.5; a NaN rate fails the comparison and is passed over.
            if (rate < slowest) slowest = rate;
        });
    });
    return slowest;
}

std::shared_ptr<MinVelocityFloatVariable> MinVelocityVariable::MinVelocity(VariablePtr<float> variable,
                                                                           VariablePtr<float> duration) {
    return std::make_shared<MinVelocityFloatVariable>(std::move(variable), std::move(duration));
}

std::shared_ptr<MinVelocityFloatVariable> MinVelocityVariable::MinVelocity(VariablePtr<float> variable,
                                                                           float duration) {
    return MinVelocity(std::move(variable), Variable::ToConstantVariable(duration));
}

} // namespace Verrin::Gestures
