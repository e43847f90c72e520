#pragma once
// The displacement from point a to point b (b - a), not normalised: its length is their distance.
// a is evaluated first and copied, then b. b may be a plain point, wrapped in a constant.
#include <memory>

#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class DirectionToVariable : public BaseVariable<Common::Direction> {
public:
    DirectionToVariable(VariablePtr<Common::Position> a, VariablePtr<Common::Position> b);

protected:
    Common::Direction Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Position> _a;
    VariablePtr<Common::Position> _b;
};

struct Vector3DirectionToVariableExtensions {
    static std::shared_ptr<DirectionToVariable> DirectionTo(VariablePtr<Common::Position> a,
                                                            VariablePtr<Common::Position> b);
    static std::shared_ptr<DirectionToVariable> DirectionTo(VariablePtr<Common::Position> a, const Common::Position& b);
};

} // namespace Verrin::Gestures
