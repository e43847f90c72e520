#pragma once
// A direction carried between a parent's space and the one the parent is given in: turned by the
// parent's rotation to go out of it ("to world"), by its inverse to go into it ("to local").
// Directions are not scaled. The direction is read before the rotation; cached per frame.
//
// The builders without a parent use the rig: User::PlaySpace's rotation, so that a direction of a
// frame (rig-local) goes to the world and back.
#include <memory>

#include "engine/math/Quaternion.h"
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/BaseVariable.h"
#include "packages/gestures/variables/VariableArgument.h"

namespace Verrin::Gestures {

class TransformDirectionVariable : public BaseVariable<Common::Direction> {
public:
    TransformDirectionVariable(VariablePtr<Common::Direction> direction, VariablePtr<Engine::Quaternion> parentRotation,
                               bool inverse);

protected:
    Common::Direction Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Direction> _direction;
    VariablePtr<Engine::Quaternion> _parentRotation;
    bool _inverse;
};

struct TransformDirectionVariableExtensions {
    static std::shared_ptr<TransformDirectionVariable> ToWorldDirection(
        VariableArgument<Common::Direction> direction, VariableArgument<Engine::Quaternion> parentRotation);
    static std::shared_ptr<TransformDirectionVariable> ToWorldDirection(VariableArgument<Common::Direction> direction);
    static std::shared_ptr<TransformDirectionVariable> ToLocalDirection(
        VariableArgument<Common::Direction> direction, VariableArgument<Engine::Quaternion> parentRotation);
    static std::shared_ptr<TransformDirectionVariable> ToLocalDirection(VariableArgument<Common::Direction> direction);
};

} // namespace Verrin::Gestures
