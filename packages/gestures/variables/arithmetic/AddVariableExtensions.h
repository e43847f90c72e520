#pragma once
// Plus: a + b of two floats, or of two vectors. b may be a plain value, which is wrapped in a
// constant.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/arithmetic/AddFloatVariable.h"
#include "packages/gestures/variables/arithmetic/AddVector3Variable.h"

namespace Verrin::Gestures {

struct AddVariableExtensions {
    static std::shared_ptr<AddFloatVariable> Plus(VariablePtr<float> a, VariablePtr<float> b);
    static std::shared_ptr<AddFloatVariable> Plus(VariablePtr<float> a, float b);
    static std::shared_ptr<AddVector3Variable> Plus(VariablePtr<Engine::Vector3> a, VariablePtr<Engine::Vector3> b);
    static std::shared_ptr<AddVector3Variable> Plus(VariablePtr<Engine::Vector3> a, const Engine::Vector3& b);
};

} // namespace Verrin::Gestures
