#pragma once
// Min over the window of `duration` seconds that ends at the evaluated frame: of a float, its
// smallest value (offsetWhenReached, when asked for, receives the variable's OffsetWhenReached); of
// a vector, the value of the smallest length. The duration may be a plain number of seconds, wrapped
// in a constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/MinTemporalFloatVariable.h"
#include "packages/gestures/variables/MinTemporalVector3Variable.h"

namespace Verrin::Gestures {

struct MinVariableExtensions {
    static std::shared_ptr<MinTemporalFloatVariable> Min(VariablePtr<float> variable, VariablePtr<float> duration);
    static std::shared_ptr<MinTemporalFloatVariable> Min(VariablePtr<float> variable, float duration);
    static std::shared_ptr<MinTemporalFloatVariable> Min(VariablePtr<float> variable, VariablePtr<float> duration,
                                                         VariablePtr<float>& offsetWhenReached);
    static std::shared_ptr<MinTemporalFloatVariable> Min(VariablePtr<float> variable, float duration,
                                                         VariablePtr<float>& offsetWhenReached);
    static std::shared_ptr<MinTemporalVector3Variable> Min(VariablePtr<Engine::Vector3> variable,
                                                           VariablePtr<float> duration);
    static std::shared_ptr<MinTemporalVector3Variable> Min(VariablePtr<Engine::Vector3> variable, float duration);
};

} // namespace Verrin::Gestures
