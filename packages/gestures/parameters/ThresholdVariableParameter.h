#pragma once
// A float parameter with hysteresis: while the graph that last compiled a parameter node for it was
// detected on its latest evaluation it yields the threshold's WhenDetected, otherwise (and while no
// parameter node has used it) WhenUndetected. Short type name "Threshold"; its ports carry float
// variables.
//
// As the other variable parameters, it evaluates whatever float variable it holds, and falls back to
// the stored threshold when it holds none. Reading gives the parameter itself (no adjustment); writing
// takes a float variable as it is, a float as a constant and nothing (null) as no variable, and fails
// with InvalidCastException "{0} is neither a IVariable<float> nor a float." for anything else.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "packages/gestures/Threshold.h"
#include "packages/gestures/parameters/ExposedVariableParameter.h"

namespace Verrin::Gestures {

class ThresholdVariableParameter final : public ExposedVariableParameter<>, public IVariable<float> {
public:
    using ValueType = float;

    ThresholdVariableParameter() = default;
    explicit ThresholdVariableParameter(Threshold storedValue) : _value(storedValue) {}

    const Threshold& storedValue() const noexcept { return _value; }
    void SetStoredValue(Threshold value) noexcept { _value = value; }

    VariablePtr<float> Variable() const { return Self(); }
    void SetVariable(VariablePtr<float> variable) { _variable = std::move(variable); }
    std::shared_ptr<IVariable<>> VariableInternal() const override { return Self(); }
    void SetVariableInternal(std::shared_ptr<IVariable<>> variable) override;
    const VariablePtr<float>& variableInForce() const noexcept { return _variable; }

    VariablePtr<float> value() const { return Self(); }
    void SetValue(VariablePtr<float> variable) { _variable = std::move(variable); }
    void SetValue(float value);
    void SetValue(const void* value, Engine::TypeId type) override;

    const Engine::Graphs::ValueOps& valueOps() const override;
    std::string shortType() const override { return "Threshold"; }
    void CopyValueTo(void* destination) const override;
    void ReadValue(const nlohmann::json& stored) override;
    void WriteValue(nlohmann::json& stored) const override;
    void ReadPort(const void* port) override;
    void WritePort(void* port) const override;

    const float& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<float> Self() const;

    Threshold _value;
    VariablePtr<float> _variable;
};

} // namespace Verrin::Gestures
