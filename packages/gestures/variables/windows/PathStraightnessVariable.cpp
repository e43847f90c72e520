/*
 * Scores each frame of a window by how closely its direction matches the present one, and averages
 * the scores. Duration and sensitivity may themselves vary from frame to frame, but one evaluation
 * uses a single reading of each for the whole walk. The builder overloads lead to the one that
 * takes three variables, wrapping plain values in constants on the way.
 */
#include "packages/gestures/variables/windows/PathStraightnessVariable.h"

#include <cstdint>
#include <utility>

#include "packages/common/math/VerrinMath.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"
#include "packages/gestures/detail/TimeWindow.h"

namespace Verrin::Gestures {

PathStraightnessVariable::PathStraightnessVariable(VariablePtr<Common::Direction> direction,
                                                   VariablePtr<float> duration, VariablePtr<float> sensitivity)
    : _direction(std::move(direction)), _duration(std::move(duration)), _sensitivity(std::move(sensitivity)) {}

float PathStraightnessVariable::Compute(const UserFrame& frame) {
    const float duration = Detail::Input(_duration).GetValue(frame);
    const float sensitivity = Detail::Input(_sensitivity).GetValue(frame);
    IVariable<Common::Direction>& direction = Detail::Input(_direction);
    // A copy: the walk evaluates the direction on older frames.
    const Common::Direction present = direction.GetValue(frame);
    float sum = 0.0f;
    int32_t count = 0;
    Detail::ForEachInWindow(frame, duration, direction, [&](const Common::Direction& value, float) {
        // The score is not clamped, so a sensitivity above 1 can push it below 0: with sensitivity
        // 2, a right angle (0.5) gives 1 - 2 * 0.5 = 0 and an opposite direction (0) gives -1.
        sum += 1.0f - sensitivity * (1.0f - Common::VerrinMath::DirectionSimilarity(value, present));
        ++count;
    });
    // The check keeps an empty window from dividing by zero. Frames weigh the same however far
    // apart they are: scores of 1 and 0.5 give 0.75.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

std::shared_ptr<PathStraightnessVariable> PathStraightnessVariableExtensions::PathStraightness(
    VariablePtr<Common::Direction> direction, VariablePtr<float> duration, VariablePtr<float> sensitivity) {
    return std::make_shared<PathStraightnessVariable>(std::move(direction), std::move(duration),
                                                      std::move(sensitivity));
}

std::shared_ptr<PathStraightnessVariable> PathStraightnessVariableExtensions::PathStraightness(
    VariablePtr<Common::Direction> direction, float duration, float sensitivity) {
    return PathStraightness(std::move(direction), Variable::ToConstantVariable(duration),
                            Variable::ToConstantVariable(sensitivity));
}

std::shared_ptr<PathStraightnessVariable> PathStraightnessVariableExtensions::PathStraightness(
    const Common::Direction& direction, float duration, float sensitivity) {
    return PathStraightness(Variable::ToConstantVariable(direction), duration, sensitivity);
}

} // namespace Verrin::Gestures
