#pragma once
// A callable that compares equal to another made from the same target, so that callback lists can
// remove "the first equal occurrence" even when the caller builds a fresh delegate to unsubscribe.
//
// Three kinds:
//   Delegate<void()>::From(&FreeFunction)                 equal when the function is the same
//   Delegate<void()>::From<&T::Method>(object)            equal when object and method are the same
//   Delegate<void()>::FromLambda(ownerKey, lambda)        equal when the owner key and the lambda's type are the same
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace Detail {
// One distinct address per type; used as a type identity without RTTI.
template <class T>
struct TypeTag {
    static constexpr char id = 0;
};
template <class T>
inline const void* TypeTagOf() noexcept {
    return &TypeTag<T>::id;
}
// Out of line, so that a call through a delegate needs no stack frame of its own for the throw.
[[noreturn, gnu::noinline, gnu::cold]] inline void ThrowNullDelegate() {
    throw NullReferenceException("Delegate is null.");
}
} // namespace Detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using FunctionPointer = R (*)(Args...);

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    static Delegate From(FunctionPointer function) {
        Delegate d;
        if (function == nullptr) return d;
        d._invoke = &InvokeFunction;
        d._function = function;
        d._identity = reinterpret_cast<const void*>(&InvokeFunction);
        return d;
    }

    template <auto Method, class T>
    static Delegate From(T* object) {
        Delegate d;
        if (object == nullptr) return d;
        d._invoke = &InvokeMethod<T, Method>;
        d._target = object;
        d._identity = reinterpret_cast<const void*>(&InvokeMethod<T, Method>);
        return d;
    }

    // The lambda is kept by value; delegates made from the same lambda type and owner compare equal.
    template <class F>
    static Delegate FromLambda(const void* owner, F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Stored&, Args...>, "callable does not match the delegate's signature");
        Delegate d;
        d._invoke = &InvokeStored<Stored>;
        d._target = owner;
        d._identity = Detail::TypeTagOf<Stored>();
        d._state = std::make_shared<Stored>(std::forward<F>(callable));
        return d;
    }

    explicit operator bool() const noexcept { return _invoke != nullptr; }
    bool IsNull() const noexcept { return _invoke == nullptr; }

    R operator()(Args... args) const {
        if (_invoke == nullptr) [[unlikely]]
            Detail::ThrowNullDelegate();
        return _invoke(*this, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    // The object (or owner key) the delegate was made for; null for free functions.
    const void* Target() const noexcept { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a._identity != b._identity || a._target != b._target) return false;
        return a._invoke != &InvokeFunction || a._function == b._function;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return a._invoke == nullptr; }

private:
    using Invoker = R (*)(const Delegate&, Args...);

    static R InvokeFunction(const Delegate& self, Args... args) { return self._function(std::forward<Args>(args)...); }

    template <class T, auto Method>
    static R InvokeMethod(const Delegate& self, Args... args) {
        T* object = static_cast<T*>(const_cast<void*>(self._target));
        return (object->*Method)(std::forward<Args>(args)...);
    }

    template <class Stored>
    static R InvokeStored(const Delegate& self, Args... args) {
        return (*static_cast<Stored*>(self._state.get()))(std::forward<Args>(args)...);
    }

    Invoker _invoke = nullptr;
    const void* _identity = nullptr;
    const void* _target = nullptr;
    FunctionPointer _function = nullptr;
    std::shared_ptr<void> _state;
};

using Action = Delegate<void()>;
template <class... Args>
using ActionOf = Delegate<void(Args...)>;

} // namespace Engine
