#pragma once
// Average of a float, a vector or a ray over the window of `duration` seconds that ends at the
// evaluated frame, and the population standard deviation of a float there. The duration may be a
// plain number of seconds, wrapped in a constant.
//
// StandardDeviation builds an Average over the same input and duration and a cached variable that
// takes the mean m from it and walks the window again: sqrt(sum of (v - m)^2 / n) over the n frames,
// 0 for an empty window.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/windows/AverageFloatVariable.h"
#include "packages/gestures/variables/windows/AverageRayVariable.h"
#include "packages/gestures/variables/windows/AverageVector3Variable.h"

namespace Verrin::Gestures {

struct AverageVariableExtensions {
    static std::shared_ptr<AverageFloatVariable> Average(VariablePtr<float> variable, VariablePtr<float> duration);
    static std::shared_ptr<AverageFloatVariable> Average(VariablePtr<float> variable, float duration);
    static std::shared_ptr<AverageVector3Variable> Average(VariablePtr<Engine::Vector3> variable,
                                                           VariablePtr<float> duration);
    static std::shared_ptr<AverageVector3Variable> Average(VariablePtr<Engine::Vector3> variable, float duration);
    static std::shared_ptr<AverageRayVariable> Average(VariablePtr<Common::RayData> variable,
                                                       VariablePtr<float> duration);
    static std::shared_ptr<AverageRayVariable> Average(VariablePtr<Common::RayData> variable, float duration);

    static VariablePtr<float> StandardDeviation(VariablePtr<float> variable, VariablePtr<float> duration);
    static VariablePtr<float> StandardDeviation(VariablePtr<float> variable, float duration);
};

} // namespace Verrin::Gestures
