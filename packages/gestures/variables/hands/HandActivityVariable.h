#pragma once
// How strongly a hand looks in use, 0 to 2.5: the sum of
//  - a gaze score, 1 with the hand within 20° of where the head looks, 0 beyond 90°, linear between;
//  - a raised score, 1 with the hand level with the upper chest or higher, falling to 0 an arm's
//    length below it (twice the raised amount, clamped);
//  - half a palm score, 1 with the palm's forward axis within 20° of the direction from the palm to
//    the head, 0 beyond 90°.
// A hand whose pose has lost tracking scores 0 whatever its position. Angles to a zero direction
// count as 0°. Cached per frame; a hand other than Left or Right throws ArgumentOutOfRangeException
// naming "hand".
#include <memory>

#include "packages/common/math/Range.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class HandActivityVariable : public BaseVariable<float> {
public:
    // The palm pose is built here from the hand (HandPoseVariableExtensions::Palm).
    explicit HandActivityVariable(VariablePtr<Common::Hand> hand);

protected:
    float Compute(const UserFrame& frame) override;

private:
    static constexpr Common::Range _headGazeAngleRange{20.0f, 90.0f};

    VariablePtr<Common::Hand> _hand;
    VariablePtr<Common::PoseData> _palm;
};

} // namespace Verrin::Gestures
