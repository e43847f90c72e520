#pragma once
// Minus: a - b of two floats, or of two vectors. b may be a plain value, which is wrapped in a
// constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/arithmetic/SubtractFloatVariable.h"
#include "packages/gestures/variables/arithmetic/SubtractVector3Variable.h"

namespace Verrin::Gestures {

struct SubtractVariableExtensions {
    static std::shared_ptr<SubtractFloatVariable> Minus(VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<SubtractFloatVariable> Minus(VariablePtr<float> a, float b);
    static std::shared_ptr<SubtractVector3Variable> Minus(VariablePtr<Engine::Vector3> a,
                                                          VariablePtr<Engine::Vector3> b);
    static std::shared_ptr<SubtractVector3Variable> Minus(VariablePtr<Engine::Vector3> a, const Engine::Vector3& b);
};

} // namespace Verrin::Gestures
