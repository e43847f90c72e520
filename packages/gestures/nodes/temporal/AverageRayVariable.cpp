/*
 * Supplies the ray average for the base's Process, which puts the returned variable on the Average
 * port.
 */
#include "packages/gestures/nodes/temporal/AverageRayVariable.h"

#include "packages/gestures/variables/windows/AverageVariableExtensions.h"

namespace Verrin::Gestures::Nodes {

VariablePtr<Common::RayData> AverageRayVariable::GetAverage() { return AverageVariableExtensions::Average(Value, Duration); }

} // namespace Verrin::Gestures::Nodes
