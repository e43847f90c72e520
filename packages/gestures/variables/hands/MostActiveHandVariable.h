#pragma once
// The hand the user most likely uses right now: the one with the higher HandActivityVariable, Right
// on a tie (both hands lost, say). Cached per frame.
//
// Activity is the winning activity as a cached variable of its own: on a frame it makes this variable
// compute there first (if it has not), so it is never the activity of an earlier frame. It holds this
// variable, so it may outlive every other holder; this variable must be held by a shared_ptr, or
// Activity throws InvalidOperationException.
#include <memory>

#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/DynamicVariable.h"
#include "packages/gestures/variables/hands/HandActivityVariable.h"

namespace Verrin::Gestures {

class MostActiveHandVariable : public BaseVariable<Common::Hand>,
                               public std::enable_shared_from_this<MostActiveHandVariable> {
public:
    MostActiveHandVariable();

    VariablePtr<float> Activity();

protected:
    Common::Hand Compute(const UserFrame& frame) override;

private:
    std::shared_ptr<HandActivityVariable> _leftHandActivity;
    std::shared_ptr<HandActivityVariable> _rightHandActivity;
    float _activity = 0.0f;
    DynamicVariable<float> _activityVariable;
};

} // namespace Verrin::Gestures
