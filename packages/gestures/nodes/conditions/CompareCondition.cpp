/*
 * Turns the node's chosen comparison into a condition over its two float variables; the choice is
 * made once, when the condition is built, not per frame.
 */
#include "packages/gestures/nodes/conditions/CompareCondition.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "packages/gestures/conditions/FloatVariableCompareConditionExtensions.h"

namespace Verrin::Gestures {

ConditionPtr CompareCondition::BuildCondition() {
    switch (Function) {
    case CompareFunction::GreaterThan: return FloatVariableCompareConditionExtensions::IsGreaterThan(A, B);
    case CompareFunction::LessThan: return FloatVariableCompareConditionExtensions::IsLessThan(A, B);
    case CompareFunction::Approximately: return FloatVariableCompareConditionExtensions::IsApproximately(A, B);
    }
    // Reached when Function holds a number without an enumerator, such as 3, which its int32_t
    // base allows; the message carries that number.
    throw Engine::ArgumentOutOfRangeException("Function", "The compare function " +
                                                              std::to_string(static_cast<int32_t>(Function)) +
                                                              " is none of GreaterThan, LessThan and Approximately.");
}

} // namespace Verrin::Gestures
