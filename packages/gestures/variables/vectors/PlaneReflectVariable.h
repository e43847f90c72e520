#pragma once
// A vector mirrored in a plane's orientation, v - 2 (v . n) n. The plane's distance takes no part, so
// it mirrors directions and offsets, not points: mirror a point's offset from a point of the plane.
// A plane of zero normal leaves the vector as it is. The plane is evaluated first and copied, then
// the vector.
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PlaneReflectVariable : public BaseVariable<Engine::Vector3> {
public:
    PlaneReflectVariable(VariablePtr<Engine::Plane> plane, VariablePtr<Engine::Vector3> vector);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Plane> _plane;
    VariablePtr<Engine::Vector3> _vector;
};

} // namespace Verrin::Gestures
