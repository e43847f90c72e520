#pragma once
// AverageVelocity of a vector or a float: its mean rate of change per second over the window of
// `duration` seconds that ends at the evaluated frame. The duration may be a plain number of
// seconds, wrapped in a constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/windows/AverageVelocityFloatVariable.h"
#include "packages/gestures/variables/windows/AverageVelocityVector3Variable.h"

namespace Verrin::Gestures {

struct AverageVelocityVariableExtensions {
    static std::shared_ptr<AverageVelocityVector3Variable> AverageVelocity(VariablePtr<Engine::Vector3> variable,
                                                                           VariablePtr<float> duration);
    static std::shared_ptr<AverageVelocityVector3Variable> AverageVelocity(VariablePtr<Engine::Vector3> variable,
                                                                           float duration);
    static std::shared_ptr<AverageVelocityFloatVariable> AverageVelocity(VariablePtr<float> variable,
                                                                         VariablePtr<float> duration);
    static std::shared_ptr<AverageVelocityFloatVariable> AverageVelocity(VariablePtr<float> variable, float duration);
};

} // namespace Verrin::Gestures
