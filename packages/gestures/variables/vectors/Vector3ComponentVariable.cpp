/*
 * Picks a single number out of a vector input, with the index itself an input that may change from
 * frame to frame. X, Y and Z build the same variable with a fixed index, so a change to Compute
 * reaches them all.
 */
#include "packages/gestures/variables/vectors/Vector3ComponentVariable.h"

#include <utility>

#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

Vector3ComponentVariable::Vector3ComponentVariable(VariablePtr<Engine::Vector3> vector3, VariablePtr<int32_t> component)
    : _vector3(std::move(vector3)), _component(std::move(component)) {}

float Vector3ComponentVariable::Compute(const UserFrame& frame) {
    // Taken by value because the index is evaluated next, and that may re-evaluate the vector on
    // another frame.
    const Engine::Vector3 vector3 = Detail::Input(_vector3).GetValue(frame);
    // For (4, 5, 6) an index of 1 gives 5.
    return vector3[Detail::Input(_component).GetValue(frame)];
}

std::shared_ptr<Vector3ComponentVariable> Vector3ComponentExtensions::X(VariablePtr<Engine::Vector3> vector3) {
    return std::make_shared<Vector3ComponentVariable>(std::move(vector3), Variable::ToConstantVariable(int32_t{0}));
}

std::shared_ptr<Vector3ComponentVariable> Vector3ComponentExtensions::Y(VariablePtr<Engine::Vector3> vector3) {
    return std::make_shared<Vector3ComponentVariable>(std::move(vector3), Variable::ToConstantVariable(int32_t{1}));
}

std::shared_ptr<Vector3ComponentVariable> Vector3ComponentExtensions::Z(VariablePtr<Engine::Vector3> vector3) {
    return std::make_shared<Vector3ComponentVariable>(std::move(vector3), Variable::ToConstantVariable(int32_t{2}));
}

} // namespace Verrin::Gestures
