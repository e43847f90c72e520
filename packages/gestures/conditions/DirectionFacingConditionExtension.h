#pragma once
// IsFacingUp(direction, minimumSimilarity): the direction's similarity to world up is greater than the
// minimum (1 straight up, 0.5 level, 0 straight down; a zero direction counts as similarity 1).
#include <memory>

#include "packages/common/transforms/Direction.h"
#include "packages/gestures/conditions/BaseFloatVariableCompare.h"

namespace Verrin::Gestures {

struct DirectionFacingConditionExtension {
    static std::shared_ptr<FloatVariableVariableGreaterThanCondition> IsFacingUp(
        VariablePtr<Common::Direction> direction, float minimumSimilarity);
};

} // namespace Verrin::Gestures
