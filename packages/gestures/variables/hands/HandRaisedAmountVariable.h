#pragma once
// How high a hand is raised, 0 to 1: 0 an arm's length below the upper chest, 0.5 level with it, 1
// an arm's length above (UserDataUtils::GetHandRaisedAmount). Cached per frame; a hand other than
// Left or Right throws ArgumentOutOfRangeException naming "hand".
#include <memory>

#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class HandRaisedAmountVariable : public BaseVariable<float> {
public:
    explicit HandRaisedAmountVariable(VariablePtr<Common::Hand> hand);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Hand> _hand;
};

struct HandRaisedAmountVariableExtensions {
    static std::shared_ptr<HandRaisedAmountVariable> RaisedAmount(VariableArgument<Common::Hand> hand);
};

} // namespace Verrin::Gestures
