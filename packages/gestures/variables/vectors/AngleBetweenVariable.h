#pragma once
// The unsigned angle between two directions in degrees, 0 to 180: 0 when either is of (nearly) zero
// length (the product of their lengths below 1e-15). a is evaluated first and copied, then b.
#include "packages/common/transforms/Direction.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class AngleBetweenVariable : public BaseVariable<float> {
public:
    AngleBetweenVariable(VariablePtr<Common::Direction> a, VariablePtr<Common::Direction> b);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Common::Direction> _a;
    VariablePtr<Common::Direction> _b;
};

} // namespace Verrin::Gestures
