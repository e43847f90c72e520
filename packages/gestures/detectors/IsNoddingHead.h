#pragma once
// A nodding head: at least two shakes of the head's pitch in the last 2 s, about the head's right
// axis, moving at least 0.05 degrees per frame on average over the last second.
#include "packages/gestures/detectors/HeadAxisShakeTest.h"

namespace Verrin::Gestures {

class IsNoddingHead final : public HeadAxisShakeTest {
public:
    IsNoddingHead() noexcept : HeadAxisShakeTest(Axis::Pitch) {}
};

} // namespace Verrin::Gestures
