#pragma once
// The angular velocity of a pose: a reference into the pose's own value, computing nothing, so it changes whenever
// the pose variable is evaluated again.
#include <memory>

#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/variables/BaseRefVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class PoseAngularVelocityVariable : public BaseRefVariable<Common::Direction> {
public:
    explicit PoseAngularVelocityVariable(VariablePtr<Common::PoseData> pose);

    const Common::Direction& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Common::PoseData> _pose;
};

struct PoseAngularVelocityVariableExtensions {
    static std::shared_ptr<PoseAngularVelocityVariable> AngularVelocity(VariableArgument<Common::PoseData> pose);
};

} // namespace Verrin::Gestures
