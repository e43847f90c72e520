#pragma once
// Each component of the vector a divided by the float b. A zero divisor is not guarded: the
// components are what the float division gives (infinities or NaN).
// a is evaluated first and copied, then b, both on the frame.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class DivideVector3Variable : public BaseVariable<Engine::Vector3> {
public:
    DivideVector3Variable(VariablePtr<Engine::Vector3> a, VariablePtr<float> b);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _a;
    VariablePtr<float> _b;
};

} // namespace Verrin::Gestures
