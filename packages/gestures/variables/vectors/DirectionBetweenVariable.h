#pragma once
// The unit vector from `from` towards `to`; the zero vector when they are 0.00001 apart or closer.
// from is evaluated first and copied, then to.
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class DirectionBetweenVariable : public BaseVariable<Engine::Vector3> {
public:
    DirectionBetweenVariable(VariablePtr<Engine::Vector3> from, VariablePtr<Engine::Vector3> to);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _from;
    VariablePtr<Engine::Vector3> _to;
};

} // namespace Verrin::Gestures
