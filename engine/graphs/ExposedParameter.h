#pragma once
// Exposed parameters: the inputs of a graph that code reads and sets per instance. Each has a GUID,
// a name, a settings object and a stored value of one type; parameter nodes read or write it during
// processing. ExposedParameterOf<T> is the plain kind; subclasses may accept other value kinds (they
// override SetValue) and are registered like nodes: ParameterTypes::Register<T>("Game.MyParameter").
//
// A graph holds its parameters by shared pointer, so that what processing builds from a parameter
// (an object that reads it later) may keep it alive past the graph; graph() reads null from then on.
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/graphs/ClassRegistry.h"
#include "engine/graphs/TypeAdaptors.h"
#include "engine/graphs/ValueOps.h"

namespace Engine::Graphs {

class GraphAsset;

class ExposedParameterSettings {
public:
    virtual ~ExposedParameterSettings() = default;
    bool isHidden = false;

    virtual bool Equals(const ExposedParameterSettings& other) const { return isHidden == other.isHidden; }
    virtual std::size_t GetHashCode() const { return std::hash<bool>()(isHidden); }
    virtual std::unique_ptr<ExposedParameterSettings> Clone() const { return std::make_unique<ExposedParameterSettings>(*this); }
    virtual void Read(const nlohmann::json& settings) { isHidden = settings.value("isHidden", false); }
    virtual void Write(nlohmann::json& settings) const { settings["isHidden"] = isHidden; }
};

class ExposedParameter : public std::enable_shared_from_this<ExposedParameter> {
public:
    virtual ~ExposedParameter() = default;

    std::string guid;
    std::string name;
    std::unique_ptr<ExposedParameterSettings> settings;

    // The graph that holds the parameter (set when it is added); null once that graph is gone.
    GraphAsset* graph() const noexcept { return _graph; }

    // The type of the parameter nodes' ports, and of CopyValueTo.
    virtual const ValueOps& valueOps() const = 0;
    TypeId GetValueType() const { return valueOps().type; }
    virtual std::string shortType() const { return std::string(GetValueType().CompilerName()); }
    virtual std::unique_ptr<ExposedParameterSettings> CreateSettings() const { return std::make_unique<ExposedParameterSettings>(); }

    // Copies the current value into destination, a value of GetValueType().
    virtual void CopyValueTo(void* destination) const = 0;
    // Stores a value of `type`: the value type itself, or one a registered conversion turns into it.
    // InvalidCastException otherwise; the stored value is then unchanged.
    virtual void SetValue(const void* value, TypeId type) = 0;

    // The stored value in the graph's JSON.
    virtual void ReadValue(const nlohmann::json& value) = 0;
    virtual void WriteValue(nlohmann::json& value) const = 0;

private:
    friend class GraphAsset;
    GraphAsset* _graph = nullptr;
};

template <class T>
class ExposedParameterOf : public ExposedParameter {
public:
    ExposedParameterOf() = default;
    explicit ExposedParameterOf(T value) : _value(std::move(value)) {}

    const T& value() const noexcept { return _value; }
    void SetValue(T value) { _value = std::move(value); }

    const ValueOps& valueOps() const override { return ValueOpsOf<T>(); }
    void CopyValueTo(void* destination) const override { *static_cast<T*>(destination) = _value; }
    void SetValue(const void* value, TypeId type) override {
        if (type == TypeId::Of<T>()) {
            _value = *static_cast<const T*>(value);
            return;
        }
        if (const TypeAdaptors::Convert* convert = TypeAdaptors::Find(type, TypeId::Of<T>())) {
            T converted{};
            (*convert)(value, &converted);
            _value = std::move(converted);
            return;
        }
        throw InvalidCastException("Parameter '" + name + "' holds '" + std::string(TypeId::Of<T>().CompilerName()) +
                                   "' and cannot take a value of type '" + std::string(type.CompilerName()) + "'.");
    }
    using ExposedParameter::SetValue;

    void ReadValue(const nlohmann::json& value) override {
        if constexpr (ValueCodec<T>::available) {
            if (!value.is_null()) ValueCodec<T>::Read(value, _value);
        }
    }
    void WriteValue(nlohmann::json& value) const override {
        if constexpr (ValueCodec<T>::available) ValueCodec<T>::Write(value, _value);
    }

private:
    T _value{};
};

using ParameterTypes = ClassRegistry<ExposedParameter>;

} // namespace Engine::Graphs
