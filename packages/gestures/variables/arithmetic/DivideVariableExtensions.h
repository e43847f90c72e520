#pragma once
// DividedBy: a / b of two floats, or of a vector and a float. b may be a plain value, which is
// wrapped in a constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/arithmetic/DivideFloatVariable.h"
#include "packages/gestures/variables/arithmetic/DivideVector3Variable.h"

namespace Verrin::Gestures {

struct DivideVariableExtensions {
    static std::shared_ptr<DivideFloatVariable> DividedBy(VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<DivideFloatVariable> DividedBy(VariablePtr<float> a, float b);
    static std::shared_ptr<DivideVector3Variable> DividedBy(VariablePtr<Engine::Vector3> a, VariablePtr<float> b);
    static std::shared_ptr<DivideVector3Variable> DividedBy(VariablePtr<Engine::Vector3> a, float b);
};

} // namespace Verrin::Gestures
