#pragma once
// A plain pose made of a position and a rotation, cached per frame. The position is read before the
// rotation.
#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PoseVariable : public BaseVariable<Engine::Pose> {
public:
    PoseVariable(VariablePtr<Engine::Vector3> position, VariablePtr<Engine::Quaternion> rotation);

protected:
    Engine::Pose Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _position;
    VariablePtr<Engine::Quaternion> _rotation;
};

} // namespace Verrin::Gestures
