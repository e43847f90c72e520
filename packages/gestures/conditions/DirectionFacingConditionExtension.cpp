/*
 * Composes the rule from a similarity variable, measured against up, and a strict greater-than
 * whose right side is the minimum wrapped in a constant. A similarity that equals the minimum
 * therefore does not pass.
 */
#include "packages/gestures/conditions/DirectionFacingConditionExtension.h"

#include <utility>

#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/vectors/DirectionSimilarityVariable.h"

namespace Verrin::Gestures {

std::shared_ptr<FloatVariableVariableGreaterThanCondition> DirectionFacingConditionExtension::IsFacingUp(
    VariablePtr<Common::Direction> direction, float minimumSimilarity) {
    return FloatVariableCompareConditionExtensions::IsGreaterThan(
        Vector3SimilarityVariableExtensions::SimilarityTo(std::move(direction), Common::Direction::up()),
        minimumSimilarity);
}

} // namespace Verrin::Gestures
