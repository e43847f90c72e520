/*
 * Publishes one MostActiveHandVariable as Hand and its activity as Activity.
 */
#include "packages/gestures/nodes/user/MostActiveHandVariableNode.h"

#include <memory>

#include "packages/gestures/variables/hands/MostActiveHandVariable.h"

namespace Verrin::Gestures {

void MostActiveHandVariableNode::Process() {
    auto mostActive = std::make_shared<MostActiveHandVariable>();
    // Taken first, because the move below leaves mostActive null.
    Activity = mostActive->Activity();
    Hand = std::move(mostActive);
}

} // namespace Verrin::Gestures
