#pragma once
// A point carried between a parent's space (a PoseScale {P, R, s}) and the one the parent is given in:
// to world P + R × (p × s); to local R⁻¹ × (p − P) × (1 / s). A parent of scale exactly 0 has
// collapsed its space to a point, so every point taken into it is the zero position. The position is
// read before the parent; cached per frame.
//
// The builders without a parent use the rig: User::PlaySpace, so that a position of a frame
// (rig-local) goes to the world and back.
#include <memory>

#include "packages/common/transforms/PoseScale.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class TransformPositionVariable : public BaseVariable<Common::Position> {
public:
    TransformPositionVariable(VariablePtr<Common::Position> position, VariablePtr<Common::PoseScale> parentPose,
                              bool inverse);

protected:
    Common::Position Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Position> _position;
    VariablePtr<Common::PoseScale> _parentPose;
    bool _inverse;
};

struct TransformPositionVariableExtensions {
    static std::shared_ptr<TransformPositionVariable> ToWorldPosition(VariableArgument<Common::Position> position,
                                                                      VariableArgument<Common::PoseScale> parentPose);
    static std::shared_ptr<TransformPositionVariable> ToWorldPosition(VariableArgument<Common::Position> position);
    static std::shared_ptr<TransformPositionVariable> ToLocalPosition(VariableArgument<Common::Position> position,
                                                                      VariableArgument<Common::PoseScale> parentPose);
    static std::shared_ptr<TransformPositionVariable> ToLocalPosition(VariableArgument<Common::Position> position);
};

} // namespace Verrin::Gestures
