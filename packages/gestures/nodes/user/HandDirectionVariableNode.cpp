/*
 * Builds a variable that picks a side vector from the hand and turns it when a rotation is
 * connected.
 */
#include "packages/gestures/nodes/user/HandDirectionVariableNode.h"

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void HandDirectionVariableNode::Process() {
    Direction = Variable::Create([rotation = Rotation, hand = Hand](const UserFrame& frame) {
        const Engine::Quaternion turn = rotation ? rotation->GetValue(frame) : Engine::Quaternion::identity();
        const float side = Detail::Input(hand).GetValue(frame) == Common::Hand::Right ? 1.0f : -1.0f;
        // A left hand under a half turn about y goes from (-1, 0, 0) to (1, 0, 0).
        return Common::Direction(turn * Engine::Vector3(side, 0.0f, 0.0f));
    });
}

} // namespace Verrin::Gestures
