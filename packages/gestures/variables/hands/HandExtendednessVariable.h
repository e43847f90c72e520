#pragma once
// How far a hand is stretched out, 0 to 1: 0 within 0.15 m of the line from its shoulder to the upper
// chest, 1 at an arm's length from it (UserDataUtils::GetHandExtendedness). Cached per frame; a hand
// other than Left or Right throws ArgumentOutOfRangeException naming "hand".
#include <memory>

#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class HandExtendednessVariable : public BaseVariable<float> {
public:
    explicit HandExtendednessVariable(VariablePtr<Common::Hand> hand);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Hand> _hand;
};

struct HandExtendednessVariableExtensions {
    static std::shared_ptr<HandExtendednessVariable> Extendedness(VariableArgument<Common::Hand> hand);
};

} // namespace Verrin::Gestures
