#pragma once
// The hand a gesture graph watches ("Hand" by convention, also set by type); short type name "Hand".
#include "packages/common/types/Hand.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

class HandVariableParameter final : public ExposedVariableParameter<Common::Hand> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;
};

} // namespace Verrin::Gestures
