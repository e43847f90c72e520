#pragma once
// Max over the window of `duration` seconds that ends at the evaluated frame: of a float, its
// largest value (offsetWhenReached, when asked for, receives the variable's OffsetWhenReached); of a
// vector, the value of the largest length, and of a direction likewise. The duration may be a plain
// number of seconds, wrapped in a constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/MaxTemporalFloatVariable.h"
#include "packages/gestures/variables/MaxTemporalVector3Variable.h"

namespace Verrin::Gestures {

struct MaxVariableExtensions {
    static std::shared_ptr<MaxTemporalFloatVariable> Max(VariablePtr<float> variable, VariablePtr<float> duration);
    static std::shared_ptr<MaxTemporalFloatVariable> Max(VariablePtr<float> variable, float duration);
    static std::shared_ptr<MaxTemporalFloatVariable> Max(VariablePtr<float> variable, VariablePtr<float> duration,
                                                         VariablePtr<float>& offsetWhenReached);
    static std::shared_ptr<MaxTemporalFloatVariable> Max(VariablePtr<float> variable, float duration,
                                                         VariablePtr<float>& offsetWhenReached);
    static std::shared_ptr<MaxTemporalVector3Variable> Max(VariablePtr<Engine::Vector3> variable,
                                                           VariablePtr<float> duration);
    static std::shared_ptr<MaxTemporalVector3Variable> Max(VariablePtr<Engine::Vector3> variable, float duration);
    // The direction viewed as a vector, its Max, viewed back as a direction.
    static VariablePtr<Common::Direction> Max(VariablePtr<Common::Direction> variable, VariablePtr<float> duration);
    static VariablePtr<Common::Direction> Max(VariablePtr<Common::Direction> variable, float duration);
};

} // namespace Verrin::Gestures
