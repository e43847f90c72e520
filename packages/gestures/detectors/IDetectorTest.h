#pragma once
// One detector judged on the body history's newest frame, reporting what it wants watched to a
// debug writer: a development aid for tuning detectors.
#include "packages/gestures/detectors/IDetectionDebugWriter.h"

namespace Verrin::Gestures {

class IDetectorTest {
public:
    virtual ~IDetectorTest() = default;
    // The detector's current state.
    virtual bool TestState(IDetectionDebugWriter& debugWriter) = 0;
};

} // namespace Verrin::Gestures
