#pragma once
// A vector (an offset or a velocity) carried between a parent's space (a PoseScale {P, R, s}) and the
// one the parent is given in, without the parent's position: to world s × (R × v); to local
// (1 / s) × (R⁻¹ × v). A parent of scale exactly 0 gives the zero vector going to local, as the
// position transform gives the zero position, so that the local offset between two points stays the
// difference of their local positions. The vector is read before the parent; cached per frame.
//
// The builders without a parent use the rig: User::PlaySpace, so that an offset of a frame
// (rig-local) goes to the world and back.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class TransformVectorVariable : public BaseVariable<Engine::Vector3> {
public:
    TransformVectorVariable(VariablePtr<Engine::Vector3> vector, VariablePtr<Common::PoseScale> parentPose,
                            bool inverse);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _vector;
    VariablePtr<Common::PoseScale> _parentPose;
    bool _inverse;
};

struct TransformVectorVariableExtensions {
    static std::shared_ptr<TransformVectorVariable> ToWorld(VariableArgument<Engine::Vector3> direction,
                                                            VariableArgument<Common::PoseScale> parentPose);
    static std::shared_ptr<TransformVectorVariable> ToWorld(VariableArgument<Engine::Vector3> direction);
    static std::shared_ptr<TransformVectorVariable> ToLocal(VariableArgument<Engine::Vector3> direction,
                                                            VariableArgument<Common::PoseScale> parentPose);
    static std::shared_ptr<TransformVectorVariable> ToLocal(VariableArgument<Engine::Vector3> direction);
};

} // namespace Verrin::Gestures
