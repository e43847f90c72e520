#pragma once
// A task's parameter: its own value, or, when given a variable name, the blackboard variable of that
// name (bound when the task's graph starts). Reading a named parameter that found no variable of its
// type throws InvalidOperationException; binding logs that authoring error. A blackboard-only parameter
// must name a variable: without a name it does not bind either.
#include <charconv>
#include <string>
#include <type_traits>

#include "engine/behaviour/Blackboard.h"

namespace Engine::BT {

class BBParameterBase {
public:
    virtual ~BBParameterBase() = default;
    // The variable name; empty for a parameter with its own value.
    std::string name;
    bool useBlackboard() const noexcept { return !name.empty(); }
    // Set by the task that declares it, in its constructor.
    bool blackboardOnly = false;
    // Finds the named variable; false (and unbound) when there is none of the right type.
    virtual bool Bind(Blackboard& blackboard) = 0;
    virtual bool isBound() const noexcept = 0;
    // What an info text shows: "$" and the variable name, else the own value ("2", "0.5", "true").
    virtual std::string text() const = 0;
};

namespace Detail {
template <class T>
std::string ParameterText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return ec == std::errc{} ? std::string(buffer, end) : std::string();
    } else if constexpr (std::is_enum_v<T>) {
        return ParameterText(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else {
        return "(" + std::string(TypeId::Of<T>().CompilerName()) + ")";
    }
}
} // namespace Detail

template <class T>
class BBParameter final : public BBParameterBase {
public:
    BBParameter() = default;
    BBParameter(T value) : _value(std::move(value)) {}
    // Copies the name and own value, unbound; the slot keeps its own blackboardOnly.
    BBParameter(const BBParameter& other) : _value(other._value) {
        name = other.name;
        blackboardOnly = other.blackboardOnly;
    }
    BBParameter& operator=(const BBParameter& other) {
        if (this != &other) {
            name = other.name;
            _value = other._value;
            _variable = nullptr;
        }
        return *this;
    }

    static BBParameter FromBlackboard(std::string variableName) {
        BBParameter p;
        p.name = std::move(variableName);
        return p;
    }

    const T& value() const {
        if (!useBlackboard()) {
            if (blackboardOnly)
                throw InvalidOperationException("Blackboard parameter of type '" + std::string(TypeId::Of<T>().CompilerName()) +
                                                "' names no variable.");
            return _value;
        }
        if (_variable == nullptr) throw InvalidOperationException("Blackboard parameter '" + name + "' is not bound.");
        return _variable->value;
    }
    void SetValue(T value) {
        if (!useBlackboard() && blackboardOnly)
            throw InvalidOperationException("Blackboard parameter of type '" + std::string(TypeId::Of<T>().CompilerName()) +
                                            "' names no variable.");
        if (!useBlackboard())
            _value = std::move(value);
        else if (_variable != nullptr)
            _variable->value = std::move(value);
        else
            throw InvalidOperationException("Blackboard parameter '" + name + "' is not bound.");
    }

    bool Bind(Blackboard& blackboard) override {
        _variable = nullptr;
        if (!useBlackboard()) return !blackboardOnly;
        Variable* v = blackboard.Find(name);
        if (v == nullptr || v->type() != TypeId::Of<T>()) return false;
        _variable = static_cast<VariableOf<T>*>(v);
        return true;
    }
    bool isBound() const noexcept override { return useBlackboard() ? _variable != nullptr : !blackboardOnly; }
    std::string text() const override { return useBlackboard() ? "$" + name : Detail::ParameterText(_value); }

private:
    T _value{};
    VariableOf<T>* _variable = nullptr;
};

} // namespace Engine::BT
