#pragma once
// A hand pushed straight out from the chest: it is stretched out (extendedness above 0.9) and within
// the last 0.4 s it came nearer than 0.3 m to the upper chest. Rig-local, one hand, made for that hand.
//
// The values are published for tools once the tree is built (null before the first evaluation):
// the hand's extendedness, its mean velocity over 0.05 s, its least distance from the upper chest
// over 0.4 s, and the straightness (sensitivity 5, over 0.3 s) of its direction from the upper chest.
// Velocity and straightness take no part in the decision. Each value is cached (AsCached).
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/detectors/DetectorCondition.h"

namespace Verrin::Gestures {

class DidMoveHandStraightFromChest : public DetectorCondition {
public:
    static constexpr float MinExtendedness = 0.9f;
    static constexpr float MaxDistanceFromChest = 0.3f;
    static constexpr float ChestWindow = 0.4f;
    static constexpr float VelocityWindow = 0.05f;
    static constexpr float StraightnessWindow = 0.3f;
    static constexpr float StraightnessSensitivity = 5.0f;

    explicit DidMoveHandStraightFromChest(Common::Hand hand) : _hand(hand) {}

    Common::Hand Hand() const noexcept { return _hand; }
    const VariablePtr<Engine::Vector3>& HandVelocity() const noexcept { return _handVelocity; }
    const VariablePtr<float>& HandExtendedness() const noexcept { return _handExtendedness; }
    const VariablePtr<float>& MinDistanceFromChest() const noexcept { return _minDistanceFromChest; }
    const VariablePtr<float>& HandPathStraightnessRelativeToChest() const noexcept {
        return _handPathStraightnessRelativeToChest;
    }

protected:
    ConditionPtr BuildCondition() override;

private:
    VariablePtr<Engine::Vector3> _handVelocity;
    VariablePtr<float> _handExtendedness;
    VariablePtr<float> _minDistanceFromChest;
    VariablePtr<float> _handPathStraightnessRelativeToChest;
    Common::Hand _hand;
};

} // namespace Verrin::Gestures
