/*
 * Declares a float variable that depends on a single vector input, together with the helper that
 * creates it.
 */
#pragma once
// The length of a vector.
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class Vector3MagnitudeVariable : public BaseVariable<float> {
public:
    explicit Vector3MagnitudeVariable(VariablePtr<Engine::Vector3> vector);

protected:
    float Compute(const UserFrame& frame) override;

private:
    // Shared with whoever else holds it, so the same input can feed several variables.
    VariablePtr<Engine::Vector3> _vector;
};

struct Vector3MagnitudeVariableExtensions {
    static std::shared_ptr<Vector3MagnitudeVariable> Magnitude(VariablePtr<Engine::Vector3> vector);
};

} // namespace Verrin::Gestures
