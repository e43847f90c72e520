#pragma once
// Values as JNI arguments. J::Value wraps a value into a JValue<T> and converts it to a jvalue, tested in
// this order: null → the empty value; int32_t → i; bool → z; uint8_t → b, after the warning "Passing Byte
// arguments to Java methods is obsolete, pass SByte parameters instead"; int8_t → b; int16_t → s;
// int64_t → j; float → f; double → d; char16_t → c; any other arithmetic type → the empty value; a
// string → a new Java string; JavaClass, JavaObject → their raw references; an int, float or JavaObject
// array → a Java array; JavaRunnable → a Java runnable; anything else → ArgumentException
// "JNI; Unknown argument type '<type>'". Main thread (the warning and the new references).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/render/JavaNative.h"

namespace Verrin::Rendering {

namespace Detail {
void WarnObsoleteByte();
[[noreturn]] void ThrowUnknownArgumentType(std::string_view typeName);
Engine::jvalue FromObjects(const std::vector<Engine::JavaObject>& objects);
} // namespace Detail

template <class T>
struct JValue {
    T _value;

    Engine::jvalue ToJValue() const {
        using V = std::remove_cvref_t<T>;
        Engine::jvalue out{};
        out.j = 0;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return out;
        } else if constexpr (std::is_same_v<V, int32_t>) {
            out.i = _value;
        } else if constexpr (std::is_same_v<V, bool>) {
            out.z = _value ? 1 : 0;
        } else if constexpr (std::is_same_v<V, uint8_t>) {
            Detail::WarnObsoleteByte();
            out.b = static_cast<int8_t>(_value);
        } else if constexpr (std::is_same_v<V, int8_t>) {
            out.b = _value;
        } else if constexpr (std::is_same_v<V, int16_t>) {
            out.s = _value;
        } else if constexpr (std::is_same_v<V, int64_t>) {
            out.j = _value;
        } else if constexpr (std::is_same_v<V, float>) {
            out.f = _value;
        } else if constexpr (std::is_same_v<V, double>) {
            out.d = _value;
        } else if constexpr (std::is_same_v<V, char16_t>) {
            out.c = static_cast<uint16_t>(_value);
        } else if constexpr (std::is_arithmetic_v<V>) {
            return out;
        } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                             std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
            out.l = Engine::JavaNative::NewStringUTF(std::string_view(_value));
        } else if constexpr (std::is_same_v<V, Engine::JavaClass>) {
            out.l = _value.GetRawClass();
        } else if constexpr (std::is_same_v<V, Engine::JavaObject>) {
            out.l = _value.GetRawObject();
        } else if constexpr (std::is_same_v<V, std::vector<int32_t>>) {
            out.l = Engine::JavaNative::ToIntArray(_value);
        } else if constexpr (std::is_same_v<V, std::vector<float>>) {
            out.l = Engine::JavaNative::ToFloatArray(_value);
        } else if constexpr (std::is_same_v<V, std::vector<Engine::JavaObject>>) {
            return Detail::FromObjects(_value);
        } else if constexpr (std::is_same_v<V, Engine::JavaRunnable>) {
            out.l = _value.ToJava();
        } else {
            Detail::ThrowUnknownArgumentType(Engine::TypeId::Of<V>().CompilerName());
        }
        return out;
    }
};

class J {
public:
    J() = delete;

    template <class T>
    static Engine::jvalue Value(const T& value) {
        return JValue<T>{value}.ToJValue();
    }
    static Engine::jvalue Value(const char* value) { return JValue<const char*>{value}.ToJValue(); }
};

} // namespace Verrin::Rendering
