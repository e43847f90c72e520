#pragma once
// The other hand: Left for Right and Right for anything else, so it never fails. Cached per frame.
#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class OppositeHandVariable : public BaseVariable<Common::Hand> {
public:
    explicit OppositeHandVariable(VariablePtr<Common::Hand> hand);

protected:
    Common::Hand Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Hand> _hand;
};

} // namespace Verrin::Gestures
