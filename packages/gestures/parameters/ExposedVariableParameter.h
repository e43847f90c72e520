#pragma once
// Exposed parameters of gesture graphs that are variables of the rule language. A graph's nodes keep
// the parameter itself (a parameter node passes it on), and every evaluation reads whatever variable
// the parameter holds at that moment, so a value set on an instance before or after its compile
// counts from the next evaluation.
//
// ExposedVariableParameter<> is the contract without the value type; ExposedVariableParameter<T> the
// typed parameter, which is an IVariable<T>; ExposedVariableParameter<T, TSettings> adds a settings
// class of its own.
//
// The typed parameter holds the default stored with the graph (storedValue) and the variable in
// force, absent in a freshly loaded or cloned graph:
// - evaluating it without a variable first installs one that reads the stored default, once per frame
//   timestamp, so a default changed at run time shows from the next frame;
// - Variable()/VariableInternal() read the parameter itself; SetVariable stores a variable as it is;
//   SetVariableInternal stores a variable of T and ignores anything else (null included);
// - value() reads the parameter itself through ModifyGetValue; SetValue writes a variable of T as it
//   is, a T as a constant, nothing (null) as no variable (the stored default again), then
//   ModifySetValue adjusts what was stored. The framework's untyped SetValue (SetProperty by name)
//   takes the same three and fails with InvalidCastException "{0} is neither a IVariable<{1}> nor a
//   {2}." for anything else, leaving the stored variable unchanged.
// The parameter nodes' ports carry VariablePtr<T>.
//
// The parameter must be held by a shared pointer (a graph holds its parameters so) before it is used
// as a variable. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/graphs/ExposedParameter.h"
#include "engine/graphs/ValueOps.h"
#include "packages/gestures/IVariable.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detail/StoredValues.h"
#include "packages/gestures/detail/TypeNames.h"

namespace Verrin::Gestures {

class BehaviorGraphAsset;

template <class T = void, class TSettings = void>
class ExposedVariableParameter;

template <>
class ExposedVariableParameter<void, void> : public Engine::Graphs::ExposedParameter {
public:
    // The graph whose parameter node last read or wrote this parameter during a compile; null before
    // that (and once that graph is gone).
    BehaviorGraphAsset* GraphAsset() const noexcept;
    void SetGraphAsset(BehaviorGraphAsset* graphAsset) noexcept;

    std::shared_ptr<IVariable<>> Variable() const { return VariableInternal(); }
    void SetVariable(std::shared_ptr<IVariable<>> variable) { SetVariableInternal(std::move(variable)); }
    virtual std::shared_ptr<IVariable<>> VariableInternal() const = 0;
    virtual void SetVariableInternal(std::shared_ptr<IVariable<>> variable) = 0;

    // What parameter nodes do with their port (a VariablePtr of the value type): a Set node's input
    // goes to SetVariableInternal, a Get node's output is VariableInternal.
    virtual void ReadPort(const void* port) = 0;
    virtual void WritePort(void* port) const = 0;

protected:
    // The parameter as a shared pointer to its own variable side. InvalidOperationException when no
    // shared pointer holds the parameter.
    template <class V>
    std::shared_ptr<V> SharedAs(V* self) const {
        std::shared_ptr<const Engine::Graphs::ExposedParameter> owner = weak_from_this().lock();
        if (!owner)
            throw Engine::InvalidOperationException("Parameter '" + name +
                                                    "' is used as a variable before a graph holds it.");
        return std::shared_ptr<V>(std::const_pointer_cast<Engine::Graphs::ExposedParameter>(owner), self);
    }

    // "{0} is neither a IVariable<{1}> nor a {2}."
    [[noreturn]] static void ThrowNeither(Engine::TypeId valueType, const std::string& typeName);

private:
    Engine::Handle<BehaviorGraphAsset> _graphAsset;
};

template <class T>
class ExposedVariableParameter<T, void> : public ExposedVariableParameter<>, public IVariable<T> {
public:
    using ValueType = T;

    ExposedVariableParameter() = default;
    explicit ExposedVariableParameter(T storedValue) : _value(std::move(storedValue)) {}

    // The default stored with the graph.
    const T& storedValue() const noexcept { return _value; }
    void SetStoredValue(T value) { _value = std::move(value); }

    VariablePtr<T> Variable() const { return Self(); }
    void SetVariable(VariablePtr<T> variable) { _variable = std::move(variable); }
    std::shared_ptr<IVariable<>> VariableInternal() const override { return Self(); }
    void SetVariableInternal(std::shared_ptr<IVariable<>> variable) override {
        if (auto typed = std::dynamic_pointer_cast<IVariable<T>>(variable)) _variable = std::move(typed);
    }
    // The variable in force; null until set or first evaluated.
    const VariablePtr<T>& variableInForce() const noexcept { return _variable; }

    VariablePtr<T> value() const {
        VariablePtr<T> read = Self();
        ModifyGetValue(read);
        return read;
    }
    void SetValue(VariablePtr<T> variable) {
        _variable = std::move(variable);
        ModifySetValue(_variable);
    }
    void SetValue(const T& value) { SetValue(VariablePtr<T>(Gestures::Variable::ToConstantVariable(value))); }
    void SetValue(const void* value, Engine::TypeId type) override {
        VariablePtr<T> variable;
        if (value != nullptr && type != Engine::TypeId::Of<std::nullptr_t>()) {
            if (type == Engine::TypeId::Of<VariablePtr<T>>()) {
                variable = *static_cast<const VariablePtr<T>*>(value);
            } else if (type == Engine::TypeId::Of<std::shared_ptr<IVariable<>>>()) {
                const auto& untyped = *static_cast<const std::shared_ptr<IVariable<>>*>(value);
                variable = std::dynamic_pointer_cast<IVariable<T>>(untyped);
                if (untyped && !variable) ThrowNeither(type, Detail::SimpleTypeName<T>());
            } else if (type == Engine::TypeId::Of<T>()) {
                variable = Gestures::Variable::ToConstantVariable(*static_cast<const T*>(value));
            } else {
                ThrowNeither(type, Detail::SimpleTypeName<T>());
            }
        }
        SetValue(std::move(variable));
    }

    // The framework's side.
    const Engine::Graphs::ValueOps& valueOps() const override { return Engine::Graphs::ValueOpsOf<VariablePtr<T>>(); }
    std::string shortType() const override { return Detail::SimpleTypeName<T>(); }
    // value(), into a VariablePtr<T>.
    void CopyValueTo(void* destination) const override { *static_cast<VariablePtr<T>*>(destination) = value(); }
    void ReadValue(const nlohmann::json& stored) override {
        if (!stored.is_null()) Detail::ReadStored(stored, _value);
    }
    void WriteValue(nlohmann::json& stored) const override { Detail::WriteStored(stored, _value); }

    void ReadPort(const void* port) override { SetVariableInternal(*static_cast<const VariablePtr<T>*>(port)); }
    void WritePort(void* port) const override { *static_cast<VariablePtr<T>*>(port) = Self(); }

    // The variable's side.
    const T& GetValue(const UserFrame& frame) override {
        if (!_variable) _variable = Gestures::Variable::Create([this](const UserFrame&) { return _value; });
        return _variable->GetValue(frame);
    }

protected:
    // Adjust a variable stored by SetValue, and the parameter as value() reads it.
    virtual void ModifySetValue(VariablePtr<T>& /*variable*/) {}
    virtual void ModifyGetValue(VariablePtr<T>& /*variable*/) const {}

    VariablePtr<T> Self() const {
        return SharedAs(static_cast<IVariable<T>*>(const_cast<ExposedVariableParameter*>(this)));
    }

private:
    T _value{};
    VariablePtr<T> _variable;
};

template <class T, class TSettings>
class ExposedVariableParameter : public ExposedVariableParameter<T, void> {
public:
    using ExposedVariableParameter<T, void>::ExposedVariableParameter;

    // The settings as their own class; null when there are none.
    TSettings* Settings() const noexcept { return dynamic_cast<TSettings*>(this->settings.get()); }
    std::unique_ptr<Engine::Graphs::ExposedParameterSettings> CreateSettings() const override {
        return std::make_unique<TSettings>();
    }
};

} // namespace Verrin::Gestures
