/*
 * Stores values of mixed types under unique names. Each value sits in a VariableOf<T> behind the
 * untyped Variable base, and typed access compares TypeIds before casting down. The match is
 * exact, with no conversion: a variable set as int32_t cannot be read as float.
 */
#pragma once
// A blackboard: named, typed values that the tasks of a graph share. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"

namespace Engine::BT {

class Variable {
public:
    explicit Variable(std::string name) : _name(std::move(name)) {}
    virtual ~Variable() = default;
    const std::string& name() const noexcept { return _name; }
    virtual TypeId type() const noexcept = 0;

private:
    std::string _name;
};

template <class T>
class VariableOf final : public Variable {
public:
    VariableOf(std::string name, T value) : Variable(std::move(name)), value(std::move(value)) {}
    TypeId type() const noexcept override { return TypeId::Of<T>(); }
    T value;
};

class Blackboard {
public:
    // Adds the variable, or sets it when one of that name and type exists. InvalidCastException when
    // the name is taken by another type.
    template <class T>
    VariableOf<T>& Set(const std::string& name, T value) {
        // An existing variable is updated in place, so references and pointers to it stay valid
        // and see the new value.
        if (Variable* v = Find(name)) {
            auto& typed = As<T>(*v);
            typed.value = std::move(value);
            return typed;
        }
        auto variable = std::make_unique<VariableOf<T>>(name, std::move(value));
        // Taken before the move. The object lives on the heap, so the reference survives the
        // transfer into the map and later insertions.
        VariableOf<T>& ref = *variable;
        _variables.emplace(name, std::move(variable));
        return ref;
    }
    // KeyNotFoundException for an unknown name, InvalidCastException for another type.
    template <class T>
    const T& Get(std::string_view name) const {
        const Variable* v = Find(name);
        if (v == nullptr) throw KeyNotFoundException("The blackboard has no variable '" + std::string(name) + "'.");
        return As<T>(*v).value;
    }
    template <class T>
    bool TryGet(std::string_view name, T& out) const {
        const Variable* v = Find(name);
        // A missing name and a wrong type both give false and leave `out` unchanged, where Get
        // would throw.
        if (v == nullptr || v->type() != TypeId::Of<T>()) return false;
        out = static_cast<const VariableOf<T>*>(v)->value;
        return true;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Null for an unknown name. The map keeps ownership, and the pointer is mutable even though
    // the method is const.
    Variable* Find(std::string_view name) const {
        auto it = _variables.find(name);
        return it == _variables.end() ? nullptr : it->second.get();
    }
    bool Remove(std::string_view name) {
        auto it = _variables.find(name);
        if (it == _variables.end()) return false;
        // Destroys the variable, so pointers and references obtained earlier from Find, Set or Get
        // dangle afterwards.
        _variables.erase(it);
        return true;
    }
    std::size_t count() const noexcept { return _variables.size(); }

    template <class T>
    static VariableOf<T>& As(Variable& v) {
        // This check is what makes the static_cast below valid.
        if (v.type() != TypeId::Of<T>())
            throw InvalidCastException("Blackboard variable '" + v.name() + "' is of type '" + std::string(v.type().CompilerName()) +
                                       "', not '" + std::string(TypeId::Of<T>().CompilerName()) + "'.");
        return static_cast<VariableOf<T>&>(v);
    }
    template <class T>
    static const VariableOf<T>& As(const Variable& v) {
        // Casts const away only to share the check above; nothing is modified and the result is
        // const again.
        return As<T>(const_cast<Variable&>(v));
    }

private:
    // The transparent comparator allows lookups by string_view without building a string.
    std::map<std::string, std::unique_ptr<Variable>, std::less<>> _variables;
};

} // namespace Engine::BT
