#pragma once
// The angle in degrees of the turn from `from` to `to` seen about `axis`: the unsigned angle between
// them (0 when either is of nearly zero length), negative when axis . (from x to) is below 0. A dot
// product of exactly 0 (parallel vectors, or an axis in their plane) keeps the positive sign. The
// inputs are evaluated in the order from, to, axis, each copied before the next.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class SignedAngleBetweenVariable : public BaseVariable<float> {
public:
    SignedAngleBetweenVariable(VariablePtr<Engine::Vector3> from, VariablePtr<Engine::Vector3> to,
                               VariablePtr<Engine::Vector3> axis);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _from;
    VariablePtr<Engine::Vector3> _to;
    VariablePtr<Engine::Vector3> _axis;
};

} // namespace Verrin::Gestures
