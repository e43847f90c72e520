#pragma once
// Type-erased operations on the values that flow through graph ports and exposed parameters: make,
// free, copy, and read or write JSON. One table per C++ type, made on first use; ports keep a pointer.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine::Graphs {

// JSON form of a value: nlohmann's own conversions (and to_json/from_json found beside the type), with
// the math types written as arrays of their components.
template <class T>
struct ValueCodec {
    static constexpr bool available = requires(nlohmann::json& j, const T& v, T& out) {
        j = v;
        j.get_to(out);
    };
    static void Write(nlohmann::json& j, const T& v) { j = v; }
    static void Read(const nlohmann::json& j, T& v) { j.get_to(v); }
};

// Numbers are checked before they are converted: a stored number outside the type's range, or with a
// fraction for an integer, is refused (InvalidCastException), never converted out of range.
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct ValueCodec<T> {
    static constexpr bool available = true;
    static void Write(nlohmann::json& j, const T& v) { j = v; }
    static void Read(const nlohmann::json& j, T& v) {
        if (!j.is_number()) throw InvalidCastException("Expected a number, got " + j.dump() + ".");
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) {
                const auto n = j.get<std::uint64_t>();
                if (!std::in_range<T>(n)) throw OutOfRange(j);
                v = static_cast<T>(n);
            } else if (j.is_number_integer()) {
                const auto n = j.get<std::int64_t>();
                if (!std::in_range<T>(n)) throw OutOfRange(j);
                v = static_cast<T>(n);
            } else {
                const double d = j.get<double>();
                const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
                const double lower = std::is_signed_v<T> ? -upper : 0.0;
                if (!(d >= lower && d < upper) || d != std::trunc(d)) throw OutOfRange(j);
                v = static_cast<T>(d);
            }
        } else {
            const double d = j.get<double>();
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) throw OutOfRange(j);
            v = static_cast<T>(d);
        }
    }

private:
    static InvalidCastException OutOfRange(const nlohmann::json& j) {
        return InvalidCastException("The number " + j.dump() + " does not fit a " + std::string(TypeId::Of<T>().CompilerName()) + ".");
    }
};

namespace Detail {
template <class T, int N>
struct FloatArrayCodec {
    static constexpr bool available = true;
    static float* Fields(T& v) { return reinterpret_cast<float*>(&v); }
    static void Write(nlohmann::json& j, const T& v) {
        j = nlohmann::json::array();
        const float* f = Fields(const_cast<T&>(v));
        for (int i = 0; i < N; ++i) j.push_back(f[i]);
    }
    static void Read(const nlohmann::json& j, T& v) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            throw InvalidCastException("Expected an array of " + std::to_string(N) + " numbers, got " + j.dump() + ".");
        float* f = Fields(v);
        for (int i = 0; i < N; ++i) f[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
};
} // namespace Detail

template <>
struct ValueCodec<Vector2> : Detail::FloatArrayCodec<Vector2, 2> {};
template <>
struct ValueCodec<Vector3> : Detail::FloatArrayCodec<Vector3, 3> {};
template <>
struct ValueCodec<Vector4> : Detail::FloatArrayCodec<Vector4, 4> {};
template <>
struct ValueCodec<Quaternion> : Detail::FloatArrayCodec<Quaternion, 4> {};
template <>
struct ValueCodec<Color> : Detail::FloatArrayCodec<Color, 4> {};

struct ValueOps {
    TypeId type;
    void* (*create)() = nullptr;          // a value-initialised value
    void (*destroy)(void*) = nullptr;
    void (*copy)(void* destination, const void* source) = nullptr;
    // Null when the type has no JSON form.
    void (*write)(nlohmann::json&, const void*) = nullptr;
    void (*read)(const nlohmann::json&, void*) = nullptr;

    std::string Name() const { return std::string(type.CompilerName()); }
};

template <class T>
const ValueOps& ValueOpsOf() {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "graph values must be default-constructible and copyable");
    static const ValueOps ops = [] {
        ValueOps o;
        o.type = TypeId::Of<T>();
        o.create = []() -> void* { return new T{}; };
        o.destroy = [](void* p) { delete static_cast<T*>(p); };
        o.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        if constexpr (ValueCodec<T>::available) {
            o.write = [](nlohmann::json& j, const void* v) { ValueCodec<T>::Write(j, *static_cast<const T*>(v)); };
            o.read = [](const nlohmann::json& j, void* v) { ValueCodec<T>::Read(j, *static_cast<T*>(v)); };
        }
        return o;
    }();
    return ops;
}

// One value of a type known only at run time (the storage of parameter nodes and converted inputs).
class ValueBox {
public:
    ValueBox() = default;
    explicit ValueBox(const ValueOps& ops) : _ops(&ops), _value(ops.create()) {}
    ~ValueBox() { Reset(); }
    ValueBox(const ValueBox&) = delete;
    ValueBox& operator=(const ValueBox&) = delete;
    ValueBox(ValueBox&& other) noexcept : _ops(other._ops), _value(other._value) {
        other._ops = nullptr;
        other._value = nullptr;
    }
    ValueBox& operator=(ValueBox&& other) noexcept {
        if (this != &other) {
            Reset();
            _ops = other._ops;
            _value = other._value;
            other._ops = nullptr;
            other._value = nullptr;
        }
        return *this;
    }

    void* get() const noexcept { return _value; }
    const ValueOps* ops() const noexcept { return _ops; }
    explicit operator bool() const noexcept { return _value != nullptr; }

private:
    void Reset() noexcept {
        if (_value != nullptr) _ops->destroy(_value);
        _value = nullptr;
    }
    const ValueOps* _ops = nullptr;
    void* _value = nullptr;
};

} // namespace Engine::Graphs
