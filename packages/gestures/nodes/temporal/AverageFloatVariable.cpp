/*
 * Supplies the float average that the base's Process stores in Average, built from Value and
 * Duration.
 */
#include "packages/gestures/nodes/temporal/AverageFloatVariable.h"

#include "packages/gestures/variables/windows/AverageVariableExtensions.h"

namespace Verrin::Gestures::Nodes {

VariablePtr<float> AverageFloatVariable::GetAverage() { return AverageVariableExtensions::Average(Value, Duration); }

} // namespace Verrin::Gestures::Nodes
