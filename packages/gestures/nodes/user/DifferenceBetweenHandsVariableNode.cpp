/*
 * Builds a variable that evaluates Value twice, on the real frame and on a hand-swapped scratch
 * copy.
 */
#include "packages/gestures/nodes/user/DifferenceBetweenHandsVariableNode.h"

#include <cmath>
#include <memory>
#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void DifferenceBetweenHandsVariableNode::Process() {
    // The scratch copy belongs to the variable, which may outlive the node.
    auto oppositeFrame = std::make_shared<UserFrame>();
    // Every evaluation overwrites the same scratch frame.
    Difference = Variable::Create([value = Value, oppositeFrame](const UserFrame& frame) {
        IVariable<float>& input = Detail::Input(value);
        const float onFrame = input.GetValue(frame);
        *oppositeFrame = frame;
        oppositeFrame->Timestamp = -1.0f;
        std::swap(oppositeFrame->LocalLeft, oppositeFrame->LocalRight);
        // For a Value reading the left height, hands at 1.2 and 0.9 give |1.2 - 0.9| = 0.3.
        return std::fabs(onFrame - input.GetValue(*oppositeFrame));
    });
}

} // namespace Verrin::Gestures
