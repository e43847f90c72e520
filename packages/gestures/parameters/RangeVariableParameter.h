#pragma once
// A range parameter of a gesture graph; short type name "Range".
#include "packages/common/math/Range.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

class RangeVariableParameter final : public ExposedVariableParameter<Common::Range> {
public:
    using ExposedVariableParameter::ExposedVariableParameter;
};

} // namespace Verrin::Gestures
