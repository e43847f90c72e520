#pragma once
// One component of a vector: index 0 (x), 1 (y) or 2 (z). The vector is evaluated and copied first,
// then the index; any other index throws IndexOutOfRangeException ("Invalid Vector3 index!"). X, Y
// and Z pass a constant 0, 1 or 2.
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "packages/gestures/variables/BaseVariable.h"

namespace Verrin::Gestures {

class Vector3ComponentVariable : public BaseVariable<float> {
public:
    Vector3ComponentVariable(VariablePtr<Engine::Vector3> vector3, VariablePtr<int32_t> component);

protected:
    float Compute(const UserFrame& frame) override;

private:
    VariablePtr<Engine::Vector3> _vector3;
    VariablePtr<int32_t> _component;
};

struct Vector3ComponentExtensions {
    static std::shared_ptr<Vector3ComponentVariable> X(VariablePtr<Engine::Vector3> vector3);
    static std::shared_ptr<Vector3ComponentVariable> Y(VariablePtr<Engine::Vector3> vector3);
    static std::shared_ptr<Vector3ComponentVariable> Z(VariablePtr<Engine::Vector3> vector3);
};

} // namespace Verrin::Gestures
