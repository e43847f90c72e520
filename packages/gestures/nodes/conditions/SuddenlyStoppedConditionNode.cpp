/*
 * Builds the compiled condition from the node's input variables: a comparison on the absolute
 * Value and one on its windowed maximum, both required.
 */
#include "packages/gestures/nodes/conditions/SuddenlyStoppedConditionNode.h"

#include "packages/gestures/conditions/Condition.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"
#include "packages/gestures/variables/arithmetic/AbsoluteFloatVariable.h"
#include "packages/gestures/variables/windows/MaxVariableExtensions.h"

namespace Verrin::Gestures {

ConditionPtr SuddenlyStoppedConditionNode::BuildCondition() {
    // Uses the signed Value: with MaxValue 2, a 3 in the window passes but -3 does not.
    auto maximum = MaxVariableExtensions::Max(Value, Duration);
    auto absolute = AbsoluteFloatVariableExtensions::Absolute(Value);
    return Condition::All({FloatVariableCompareConditionExtensions::IsLessThan(absolute, MinValue),
                           FloatVariableCompareConditionExtensions::IsGreaterThan(maximum, MaxValue)});
}

} // namespace Verrin::Gestures
