#pragma once
// The hand the user most likely uses right now: the one with the higher HandActivityVariable, Right
// on a tie (both hands lost, say). Cached per frame.
//
// Activity is the winning activity, read from the two hands' own cached activities on the frame it is
// evaluated on, so it never lags behind a frame this variable has not seen yet. It holds those two
// variables and not this one, so a rule may keep it alone.
#include <memory>

#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/DynamicVariable.h"
#include "packages/gestures/variables/HandActivityVariable.h"

namespace Verrin::Gestures {

class MostActiveHandVariable : public BaseVariable<Common::Hand> {
public:
    MostActiveHandVariable();

    const std::shared_ptr<DynamicVariable<float>>& Activity() const noexcept { return _activityVariable; }

protected:
    Common::Hand Compute(const UserFrame& frame) override;

private:
    std::shared_ptr<HandActivityVariable> _leftHandActivity;
    std::shared_ptr<HandActivityVariable> _rightHandActivity;
    std::shared_ptr<DynamicVariable<float>> _activityVariable;
};

} // namespace Verrin::Gestures
