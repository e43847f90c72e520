#pragma once
// A position parameter of a gesture graph. In World space (ParameterSpace.h) what is written is carried into
// the play space (its pose and scale) and what is read back out of it; short type name "Position".
#include "packages/common/transforms/Position.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"
#include "packages/gestures/parameters/ParameterSpace.h"

namespace Verrin::Gestures {

class PositionVariableParameter final : public ExposedVariableParameter<Common::Position, PositionSettings> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;

protected:
    void ModifySetValue(VariablePtr<Common::Position>& variable) override;
    void ModifyGetValue(VariablePtr<Common::Position>& variable) const override;
};

} // namespace Verrin::Gestures
