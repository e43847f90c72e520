#pragma once
// The signed distance of a point from a plane, n . p + d: positive on the side the normal points to, 0
// on the plane, and 0 for every point when the plane's normal and distance are zero. The plane is
// evaluated first and copied, then the point.
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PlaneDistanceVariable : public BaseVariable<float> {
public:
    PlaneDistanceVariable(VariablePtr<Engine::Plane> plane, VariablePtr<Engine::Vector3> position);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Plane> _plane;
    VariablePtr<Engine::Vector3> _position;
};

} // namespace Verrin::Gestures
