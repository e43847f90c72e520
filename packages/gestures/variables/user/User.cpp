/*
 * Holds one set of variables for the user and hands out references to the pointers inside it.
 * Every accessor goes through one function whose local static builds the whole set on the first
 * call, whichever accessor that is. Transform builders that default to the rig enter by the same
 * path.
 */
#include "packages/gestures/variables/user/User.h"

#include "engine/base/Exceptions.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/gestures/variables/ConstantVariable.h"
#include "packages/gestures/variables/transforms/PoseVariableExtensions.h"

namespace Verrin::Gestures {

namespace {

// Members are initialised in declaration order. gaze is built from head, so head must stay above
// it.
struct Shared {
    std::shared_ptr<UserHeadPoseVariable> head = std::make_shared<UserHeadPoseVariable>();
    std::shared_ptr<HandPoseVariable> leftHand =
        std::make_shared<HandPoseVariable>(std::make_shared<ConstantVariable<Common::Hand>>(Common::Hand::Left));
    std::shared_ptr<HandPoseVariable> rightHand =
        std::make_shared<HandPoseVariable>(std::make_shared<ConstantVariable<Common::Hand>>(Common::Hand::Right));
    std::shared_ptr<UserPlaySpacePoseVariable> playSpace = std::make_shared<UserPlaySpacePoseVariable>();
    std::shared_ptr<UserHeightVariable> height = std::make_shared<UserHeightVariable>();
    std::shared_ptr<DynamicVariable<Common::Position>> upperChestPosition =
        std::make_shared<DynamicVariable<Common::Position>>([](const UserFrame& frame) {
            return Common::Position(UserDataUtils::GetEstimatedUpperChestPosition(frame));
        });
    // Forward must not reach a User accessor, because re-entering Variables while its static is
    // being initialised is undefined behaviour. It uses the head's own rotation, not the rig's,
    // and so stays clear of that.
    std::shared_ptr<TransformDirectionVariable> gaze = PoseVariableExtensions::Forward(head);
};

const Shared& Variables() {
    // The language runs this initialisation once, even if first calls overlap; if it throws, the
    // next call tries again.
    static const Shared shared;
    return shared;
}

} // namespace

const std::shared_ptr<UserHeadPoseVariable>& User::Head() { return Variables().head; }
const std::shared_ptr<HandPoseVariable>& User::LeftHand() { return Variables().leftHand; }
const std::shared_ptr<HandPoseVariable>& User::RightHand() { return Variables().rightHand; }
const std::shared_ptr<UserPlaySpacePoseVariable>& User::PlaySpace() { return Variables().playSpace; }
const std::shared_ptr<UserHeightVariable>& User::Height() { return Variables().height; }
const std::shared_ptr<DynamicVariable<Common::Position>>& User::UpperChestPosition() {
    return Variables().upperChestPosition;
}
const std::shared_ptr<TransformDirectionVariable>& User::Gaze() { return Variables().gaze; }

const std::shared_ptr<HandPoseVariable>& User::Hand(Common::Hand hand) {
    switch (hand) {
    case Common::Hand::Left:
        return LeftHand();
    case Common::Hand::Right:
        return RightHand();
    }
    // Reached only by a value that matches neither case, such as one cast from an integer.
    throw Engine::ArgumentOutOfRangeException("hand");
}

} // namespace Verrin::Gestures
