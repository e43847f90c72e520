#pragma once
// Max over the window of `duration` seconds that ends at the evaluated frame: of a float, its
// largest value (offsetWhenReached, when asked for, receives the variable's OffsetWhenReached); of a
// vector, the value of the largest length, and of a direction likewise. The duration may be a plain
// number of seconds, wrapped in a constant. Max is a function object (TemporalExtremeBuilder and the
// direction's forms), called as a function.
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/variables/windows/MaxTemporalFloatVariable.h"
#include "packages/gestures/variables/windows/MaxTemporalVector3Variable.h"
#include "packages/gestures/variables/windows/TemporalExtremeBuilder.h"

namespace Verrin::Gestures {

struct MaxTemporalBuilder : TemporalExtremeBuilder<MaxTemporalFloatVariable, MaxTemporalVector3Variable> {
    using TemporalExtremeBuilder::operator();
    // The direction viewed as a vector, its Max, viewed back as a direction.
    VariablePtr<Common::Direction> operator()(VariablePtr<Common::Direction> variable, VariablePtr<float> duration) const;
    VariablePtr<Common::Direction> operator()(VariablePtr<Common::Direction> variable, float duration) const;
};

struct MaxVariableExtensions {
    static constexpr MaxTemporalBuilder Max{};
};

} // namespace Verrin::Gestures
