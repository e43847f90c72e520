#pragma once
// The rotation of a pose: a reference into the pose's own value, computing nothing, so it changes whenever
// the pose variable is evaluated again.
#include <memory>

#include "engine/math/Quaternion.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/variables/BaseRefVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class PoseRotationVariable : public BaseRefVariable<Engine::Quaternion> {
public:
    explicit PoseRotationVariable(VariablePtr<Common::PoseData> pose);

    const Engine::Quaternion& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _pose;
};

struct PoseRotationVariableExtensions {
    static std::shared_ptr<PoseRotationVariable> Rotation(VariableArgument<Common::PoseData> pose);
};

} // namespace Verrin::Gestures
