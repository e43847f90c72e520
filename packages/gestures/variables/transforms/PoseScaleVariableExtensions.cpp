/*
 * Wraps a PoseScale variable in a lambda that reaches into its value on each request.
 */
#include "packages/gestures/variables/transforms/PoseScaleVariableExtensions.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

std::shared_ptr<DynamicVariableRef<Engine::Quaternion>> PoseScaleVariableExtensions::Rotation(
    VariableArgument<Common::PoseScale> poseScale) {
    // The explicit reference return type matters: a deduced one would return a copy.
    return std::make_shared<DynamicVariableRef<Engine::Quaternion>>(
        [poseScale = std::move(poseScale).Take()](const UserFrame& frame) -> const Engine::Quaternion& {
            return Detail::Input(poseScale).GetValue(frame).Rotation;
        });
}

} // namespace Verrin::Gestures
