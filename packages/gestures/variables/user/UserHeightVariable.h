#pragma once
// The user's height on the frame: its history's height, the average human height for a frame
// without a history. Cached per frame.
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class UserHeightVariable : public BaseVariable<float> {
public:
    UserHeightVariable() = default;

protected:
    float Compute(const UserFrame& frame) override { return frame.Height(); }
};

} // namespace Verrin::Gestures
