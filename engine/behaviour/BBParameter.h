#pragma once
// A task's parameter: its own value, or, when given a variable name, the blackboard variable of that
// name (bound when the task's graph starts). Reading a named parameter that found no variable of its
// type throws InvalidOperationException; binding logs that authoring error.
#include <string>

#include "engine/behaviour/Blackboard.h"

namespace Engine::BT {

class BBParameterBase {
public:
    virtual ~BBParameterBase() = default;
    // The variable name; empty for a parameter with its own value.
    std::string name;
    bool useBlackboard() const noexcept { return !name.empty(); }
    // Finds the named variable; false (and unbound) when there is none of the right type.
    virtual bool Bind(Blackboard& blackboard) = 0;
    virtual bool isBound() const noexcept = 0;
};

template <class T>
class BBParameter final : public BBParameterBase {
public:
    BBParameter() = default;
    BBParameter(T value) : _value(std::move(value)) {}

    static BBParameter FromBlackboard(std::string variableName) {
        BBParameter p;
        p.name = std::move(variableName);
        return p;
    }

    const T& value() const {
        if (!useBlackboard()) return _value;
        if (_variable == nullptr) throw InvalidOperationException("Blackboard parameter '" + name + "' is not bound.");
        return _variable->value;
    }
    void SetValue(T value) {
        if (!useBlackboard())
            _value = std::move(value);
        else if (_variable != nullptr)
            _variable->value = std::move(value);
        else
            throw InvalidOperationException("Blackboard parameter '" + name + "' is not bound.");
    }

    bool Bind(Blackboard& blackboard) override {
        _variable = nullptr;
        if (!useBlackboard()) return true;
        Variable* v = blackboard.Find(name);
        if (v == nullptr || v->type() != TypeId::Of<T>()) return false;
        _variable = static_cast<VariableOf<T>*>(v);
        return true;
    }
    bool isBound() const noexcept override { return !useBlackboard() || _variable != nullptr; }

private:
    T _value{};
    VariableOf<T>* _variable = nullptr;
};

} // namespace Engine::BT
