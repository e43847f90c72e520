#pragma once
// MultipliedBy: a * b of two floats, or of a vector and a float. b may be a plain value, which is
// wrapped in a constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/arithmetic/MultiplyFloatVariable.h"
#include "packages/gestures/variables/arithmetic/MultiplyVector3Variable.h"

namespace Verrin::Gestures {

struct MultiplyVariableExtensions {
    static std::shared_ptr<MultiplyFloatVariable> MultipliedBy(VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<MultiplyFloatVariable> MultipliedBy(VariablePtr<float> a, float b);
    static std::shared_ptr<MultiplyVector3Variable> MultipliedBy(VariablePtr<Engine::Vector3> a, VariablePtr<float> b);
    static std::shared_ptr<MultiplyVector3Variable> MultipliedBy(VariablePtr<Engine::Vector3> a, float b);
};

} // namespace Verrin::Gestures
