#pragma once
// The distance between two points. a is evaluated first and copied, then b. b may be a plain point,
// wrapped in a constant.
#include <memory>

#include "packages/common/transforms/Position.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class PositionDistanceVariable : public BaseVariable<float> {
public:
    PositionDistanceVariable(VariablePtr<Common::Position> a, VariablePtr<Common::Position> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Position> _a;
    VariablePtr<Common::Position> _b;
};

struct Vector3DistanceVariableExtensions {
    static std::shared_ptr<PositionDistanceVariable> DistanceFrom(VariablePtr<Common::Position> a,
                                                                  VariablePtr<Common::Position> b);
    static std::shared_ptr<PositionDistanceVariable> DistanceFrom(VariablePtr<Common::Position> a,
                                                                  const Common::Position& b);
};

} // namespace Verrin::Gestures
