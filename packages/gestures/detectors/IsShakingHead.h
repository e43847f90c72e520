#pragma once
// A head shaken from side to side: at least two shakes of the head's yaw in the last 2 s, about the
// head's up axis, moving at least 0.05 degrees per frame on average over the last second.
#include "packages/gestures/detectors/HeadAxisShakeTest.h"

namespace Verrin::Gestures {

class IsShakingHead final : public HeadAxisShakeTest {
public:
    IsShakingHead() noexcept : HeadAxisShakeTest(Axis::Yaw) {}
};

} // namespace Verrin::Gestures
