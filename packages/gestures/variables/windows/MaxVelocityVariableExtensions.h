#pragma once
// MaxVelocity of a vector or a float: its fastest step rate over the window of `duration` seconds
// that ends at the evaluated frame. The duration may be a plain number of seconds, wrapped in a
// constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/windows/MaxVelocityFloatVariable.h"
#include "packages/gestures/variables/windows/MaxVelocityVector3Variable.h"

namespace Verrin::Gestures {

struct MaxVelocityVariableExtensions {
    static std::shared_ptr<MaxVelocityVector3Variable> MaxVelocity(VariablePtr<Engine::Vector3> variable,
                                                                   VariablePtr<float> duration);
    static std::shared_ptr<MaxVelocityVector3Variable> MaxVelocity(VariablePtr<Engine::Vector3> variable,
                                                                   float duration);
    static std::shared_ptr<MaxVelocityFloatVariable> MaxVelocity(VariablePtr<float> variable,
                                                                 VariablePtr<float> duration);
    static std::shared_ptr<MaxVelocityFloatVariable> MaxVelocity(VariablePtr<float> variable, float duration);
};

} // namespace Verrin::Gestures
