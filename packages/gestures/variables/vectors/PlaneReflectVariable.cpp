/*
 * Flips the part of a vector that runs along a plane's normal and keeps the rest.
 */
#include "packages/gestures/variables/vectors/PlaneReflectVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

PlaneReflectVariable::PlaneReflectVariable(VariablePtr<Engine::Plane> plane, VariablePtr<Engine::Vector3> vector)
    : _plane(std::move(plane)), _vector(std::move(vector)) {}

Engine::Vector3 PlaneReflectVariable::Compute(const UserFrame& frame) {
    const Engine::Vector3 normal = Detail::Input(_plane).GetValue(frame).normal();
    const Engine::Vector3& v = Detail::Input(_vector).GetValue(frame);
    // With normal (0, 1, 0), v = (1, -2, 0) has a dot product of -2 and becomes (1, 2, 0).
    return v - 2.0f * Engine::Vector3::Dot(v, normal) * normal;
}

} // namespace Verrin::Gestures
