#pragma once
// A vector scaled to unit length; a vector of length 0.00001 or less gives the zero vector (the
// engine's normalisation).
#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class Vector3NormalizedVariable : public BaseVariable<Engine::Vector3> {
public:
    explicit Vector3NormalizedVariable(VariablePtr<Engine::Vector3> vector);

protected:
    Engine::Vector3 Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _vector;
};

} // namespace Verrin::Gestures
