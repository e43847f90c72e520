#pragma once
// A vector parameter of a gesture graph. In World space (ParameterSpace.h) what is written is rotated and
// scaled into the play space and what is read back out of it; short type name "Vector3".
#include "engine/math/Vector3.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"
#include "packages/gestures/parameters/ParameterSpace.h"

namespace Verrin::Gestures {

class VectorVariableParameter final : public ExposedVariableParameter<Engine::Vector3, VectorSettings> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;

protected:
    void ModifySetValue(VariablePtr<Engine::Vector3>& variable) override;
    void ModifyGetValue(VariablePtr<Engine::Vector3>& variable) const override;
};

} // namespace Verrin::Gestures
