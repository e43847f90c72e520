/*
 * Declares a variable that takes the position out of another variable's pose, and a builder for
 * it. Compute is protected because callers go through the base class, which keeps the result for
 * the frame.
 */
#pragma once
// The position of a pose, copied out and cached per frame.
#include <memory>

#include "packages/common/transforms/PoseData.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class PosePositionVariable : public BaseVariable<Common::Position> {
public:
    explicit PosePositionVariable(VariablePtr<Common::PoseData> pose);

protected:
    Common::Position Compute(const UserFrame& frame) override;

private:
    // Shared ownership keeps the pose variable alive as long as this one.
    VariablePtr<Common::PoseData> _pose;
};

struct PosePositionVariableExtensions {
    static std::shared_ptr<PosePositionVariable> Position(VariableArgument<Common::PoseData> pose);
};

} // namespace Verrin::Gestures
