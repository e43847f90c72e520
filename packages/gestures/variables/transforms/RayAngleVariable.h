#pragma once
// How far a point lies off a ray's line of sight: the unsigned angle in degrees (0 to 180) between
// the ray's direction and the offset from the ray's origin to the point; 0 when either has (nearly)
// zero length, a point on the origin included. The ray is evaluated first and copied, then the point.
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/RayData.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class RayAngleVariable : public BaseVariable<float> {
public:
    RayAngleVariable(VariablePtr<Common::RayData> ray, VariablePtr<Common::Position> position);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::RayData> _ray;
    VariablePtr<Common::Position> _position;
};

} // namespace Verrin::Gestures
