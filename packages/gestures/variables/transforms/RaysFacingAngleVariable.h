#pragma once
// How directly two rays face each other, in degrees: with D the offset from a's origin to b's, the
// larger of the angle between a's direction and D and the angle between b's direction and -D. 0 when
// each ray points straight at the other's origin; it grows as either looks away. An angle with a
// (nearly) zero vector is 0, so two rays from one origin read 0. a is evaluated first and copied, then b.
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class RaysFacingAngleVariable : public BaseVariable<float> {
public:
    RaysFacingAngleVariable(VariablePtr<Common::RayData> a, VariablePtr<Common::RayData> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::RayData> _a;
    VariablePtr<Common::RayData> _b;
};

} // namespace Verrin::Gestures
