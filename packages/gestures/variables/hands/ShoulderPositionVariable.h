#pragma once
// The estimated shoulder of a hand (UserDataUtils::GetEstimatedShoulderPosition), rig-local. Cached
// per frame; a hand other than Left or Right throws ArgumentOutOfRangeException naming "hand".
#include "engine/math/Vector3.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class ShoulderPositionVariable : public BaseVariable<Engine::Vector3> {
public:
    explicit ShoulderPositionVariable(VariablePtr<Common::Hand> hand);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Hand> _hand;
};

} // namespace Verrin::Gestures
