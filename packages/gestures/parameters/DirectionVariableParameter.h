#pragma once
// A direction parameter of a gesture graph. In World space (ParameterSpace.h) what is written is rotated into
// the play space and what is read back out of it; short type name "Direction".
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"
#include "packages/gestures/parameters/ParameterSpace.h"

namespace Verrin::Gestures {

class DirectionVariableParameter final : public ExposedVariableParameter<Common::Direction, DirectionSettings> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;

protected:
    void ModifySetValue(VariablePtr<Common::Direction>& variable) override;
    void ModifyGetValue(VariablePtr<Common::Direction>& variable) const override;
};

} // namespace Verrin::Gestures
