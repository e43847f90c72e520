/*
 * Process hands the Hand input to HandExtendednessVariableExtensions and publishes the variable it
 * returns as Extendedness.
 */
#include "packages/gestures/nodes/user/HandExtendednessVariableNode.h"

#include "packages/gestures/variables/hands/HandExtendednessVariable.h"

namespace Verrin::Gestures {

void HandExtendednessVariableNode::Process() { Extendedness = HandExtendednessVariableExtensions::Extendedness(Hand); }

} // namespace Verrin::Gestures
