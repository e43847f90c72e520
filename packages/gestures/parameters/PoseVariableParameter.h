#pragma once
// A pose parameter of a gesture graph; short type name "PoseData".
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

class PoseVariableParameter final : public ExposedVariableParameter<Common::PoseData> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;
};

} // namespace Verrin::Gestures
