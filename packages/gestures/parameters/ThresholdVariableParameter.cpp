/*
 * Lets a threshold act as a float variable that evaluates either a variable set from outside or
 * its own stored pair of values. Setters and ports only exchange the variable held; the choice
 * between the two values waits until GetValue. Readers receive the parameter itself, so they
 * follow later changes of the variable.
 */
#include "packages/gestures/parameters/ThresholdVariableParameter.h"

#include "packages/gestures/BehaviorGraphAsset.h"
#include "packages/gestures/detail/StoredValues.h"

namespace Verrin::Gestures {

VariablePtr<float> ThresholdVariableParameter::Self() const {
    // The const_cast is needed because a VariablePtr points to a non-const variable, while the
    // const readers call this.
    return SharedAs(static_cast<IVariable<float>*>(const_cast<ThresholdVariableParameter*>(this)));
}

void ThresholdVariableParameter::SetVariableInternal(std::shared_ptr<IVariable<>> variable) {
    // A null or a variable of another type leaves the current one in force, unlike SetValue, where
    // null clears it.
    if (auto typed = std::dynamic_pointer_cast<IVariable<float>>(variable)) _variable = std::move(typed);
}

void ThresholdVariableParameter::SetValue(float value) { _variable = Gestures::Variable::ToConstantVariable(value); }

void ThresholdVariableParameter::SetValue(const void* value, Engine::TypeId type) {
    VariablePtr<float> variable;
    if (value != nullptr && type != Engine::TypeId::Of<std::nullptr_t>()) {
        if (type == Engine::TypeId::Of<VariablePtr<float>>()) {
            variable = *static_cast<const VariablePtr<float>*>(value);
        } else if (type == Engine::TypeId::Of<std::shared_ptr<IVariable<>>>()) {
            const auto& untyped = *static_cast<const std::shared_ptr<IVariable<>>*>(value);
            variable = std::dynamic_pointer_cast<IVariable<float>>(untyped);
            // A null pointer passes as no variable; only a variable of another value type is
            // refused.
            if (untyped && !variable) ThrowNeither(type, "float");
        } else if (type == Engine::TypeId::Of<float>()) {
            variable = Gestures::Variable::ToConstantVariable(*static_cast<const float*>(value));
        } else {
            ThrowNeither(type, "float");
        }
    }
    // Reached only for accepted input, so a refused value leaves the old variable in place.
    _variable = std::move(variable);
}

const Engine::Graphs::ValueOps& ThresholdVariableParameter::valueOps() const {
    return Engine::Graphs::ValueOpsOf<VariablePtr<float>>();
}

void ThresholdVariableParameter::CopyValueTo(void* destination) const {
    *static_cast<VariablePtr<float>*>(destination) = value();
}

void ThresholdVariableParameter::ReadValue(const nlohmann::json& stored) {
    if (!stored.is_null()) Detail::ReadStored(stored, _value);
}

void ThresholdVariableParameter::WriteValue(nlohmann::json& stored) const { Detail::WriteStored(stored, _value); }

void ThresholdVariableParameter::ReadPort(const void* port) {
    SetVariableInternal(*static_cast<const VariablePtr<float>*>(port));
}

void ThresholdVariableParameter::WritePort(void* port) const { *static_cast<VariablePtr<float>*>(port) = Self(); }

const float& ThresholdVariableParameter::GetValue(const UserFrame& frame) {
    // The fallback is made on first use and kept. It reads the graph and _value when it runs, so
    // later changes to either count. With WhenDetected 0.6 and WhenUndetected 0.8, a missing graph
    // gives 0.8. It captures this, so it must not be evaluated after the parameter is gone.
    if (!_variable)
        _variable = Gestures::Variable::Create([this](const UserFrame&) {
            const BehaviorGraphAsset* graph = GraphAsset();
            return _value.Get(graph != nullptr && graph->WasLastDetected());
        });
    return _variable->GetValue(frame);
}

} // namespace Verrin::Gestures
