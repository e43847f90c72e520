/*
 * Supplies the vector average, built from the inherited Value and Duration, for the base's Process
 * to store.
 */
#include "packages/gestures/nodes/temporal/AverageVector3Variable.h"

#include "packages/gestures/variables/windows/AverageVariableExtensions.h"

namespace Verrin::Gestures::Nodes {

VariablePtr<Engine::Vector3> AverageVector3Variable::GetAverage() { return AverageVariableExtensions::Average(Value, Duration); }

} // namespace Verrin::Gestures::Nodes
