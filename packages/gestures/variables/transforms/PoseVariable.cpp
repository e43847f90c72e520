#include "packages/gestures/variables/transforms/PoseVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PoseVariable::PoseVariable(VariablePtr<Engine::Vector3> position, VariablePtr<Engine::Quaternion> rotation)
    : _position(std::move(position)), _rotation(std::move(rotation)) {}

Engine::Pose PoseVariable::Compute(const UserFrame& frame) {
    // Copied first: the rotation may evaluate what the position refers into on another frame.
    const Engine::Vector3 position = Detail::Input(_position).GetValue(frame);
    return Engine::Pose(position, Detail::Input(_rotation).GetValue(frame));
}

} // namespace Verrin::Gestures
