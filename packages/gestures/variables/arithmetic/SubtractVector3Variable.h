#pragma once
// a - b per component.
// a is evaluated first and copied, then b, both on the frame.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class SubtractVector3Variable : public BaseVariable<Engine::Vector3> {
public:
    SubtractVector3Variable(VariablePtr<Engine::Vector3> a, VariablePtr<Engine::Vector3> b);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _a;
    VariablePtr<Engine::Vector3> _b;
};

} // namespace Verrin::Gestures
