#pragma once
// Min over the window of `duration` seconds that ends at the evaluated frame: of a float, its
// smallest value (offsetWhenReached, when asked for, receives the variable's OffsetWhenReached); of
// a vector, the value of the smallest length. The duration may be a plain number of seconds, wrapped
// in a constant. Min is a function object (TemporalExtremeBuilder), called as a function.
#include "packages/gestures/variables/windows/MinTemporalFloatVariable.h"
#include "packages/gestures/variables/windows/MinTemporalVector3Variable.h"
#include "packages/gestures/variables/windows/TemporalExtremeBuilder.h"

namespace Verrin::Gestures {

struct MinVariableExtensions {
    static constexpr TemporalExtremeBuilder<MinTemporalFloatVariable, MinTemporalVector3Variable> Min{};
};

} // namespace Verrin::Gestures
